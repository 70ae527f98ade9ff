#include "journal/consumption_of_visits.h"

#include "journal/reading_keys.h"
#include "journal/record_format.h"

namespace journal {

Result<std::vector<ConsumptionRow>> consumptionOfVisited(const RecordVisit& visit,
                                                         const Filter& filter, PeriodKind kind,
                                                         const QTimeZone& zone)
{
    Filter readings = filter;
    readings.command = QLatin1String(kReadCommand);
    readings.outcome = QStringLiteral("ok");
    readings.last.reset();
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    if (filter.since)
        readings.since = from = periodAt(*filter.since, kind, zone).start;
    // Past the end too: the first reading after the last period stands at that period's end.
    if (filter.until)
        to = periodAt(filter.until->addMSecs(-1), kind, zone).end;
    readings.until.reset();
    ConsumptionCounter counter(kind, zone);
    const auto seen = visit(readings, [&counter](const StoredRecord& stored) {
        const Registers registers = registersOf(stored.record.values);
        MeterReading reading{stored.record.meter, stored.record.port, stored.record.time, {}};
        for (std::size_t i = 0; i < registers.size(); ++i) {
            if (!registers[i])
                return;
            reading.kwh[i] = *registers[i];
        }
        counter.add(reading);
    });
    if (!seen.ok())
        return {std::nullopt, seen.error};
    return {counter.rows(from, to), {}};
}

} // namespace journal
