#include "journal/consumption.h"

#include <algorithm>
#include <cmath>

namespace journal {

namespace {

// Far above any meter's register (eight digits of kWh), far below where a double stops holding
// hundredths.
constexpr double kLargestKwh = 1e12;

RegisterValues kwhOf(const std::array<qint64, kRegisterKeys.size()>& hundredths)
{
    RegisterValues kwh{};
    for (std::size_t i = 0; i < kwh.size(); ++i)
        kwh[i] = double(hundredths[i]) / 100.0;
    return kwh;
}

} // namespace

std::optional<std::array<qint64, kRegisterKeys.size()>> hundredthsOf(const RegisterValues& kwh)
{
    std::array<qint64, kRegisterKeys.size()> hundredths{};
    for (std::size_t i = 0; i < kwh.size(); ++i) {
        if (!std::isfinite(kwh[i]) || std::fabs(kwh[i]) > kLargestKwh)
            return std::nullopt;
        hundredths[i] = std::llround(kwh[i] * 100.0);
    }
    return hundredths;
}

Period periodAt(const QDateTime& time, PeriodKind kind, const QTimeZone& zone)
{
    const QDate day = time.toTimeZone(zone).date();
    QDate first = day;
    QDate next;
    switch (kind) {
    case PeriodKind::Day:
        next = day.addDays(1);
        break;
    case PeriodKind::Week:
        first = day.addDays(1 - day.dayOfWeek());
        next = first.addDays(7);
        break;
    case PeriodKind::Month:
        first = QDate(day.year(), day.month(), 1);
        next = first.addMonths(1);
        break;
    }
    // startOfDay: a midnight that the clock change skips starts the day at its first instant.
    return {first.startOfDay(zone), next.startOfDay(zone)};
}

QString periodName(const Period& period, PeriodKind kind)
{
    const QDate first = period.start.date();
    switch (kind) {
    case PeriodKind::Day:
        return first.toString(Qt::ISODate);
    case PeriodKind::Week: {
        int year = 0;
        const int week = first.weekNumber(&year);
        return QStringLiteral("%1-W%2").arg(year).arg(week, 2, 10, QLatin1Char('0'));
    }
    case PeriodKind::Month:
        return first.toString(QStringLiteral("yyyy-MM"));
    }
    return {};
}

ConsumptionCounter::ConsumptionCounter(PeriodKind kind, QTimeZone zone)
    : kind_(kind), zone_(std::move(zone))
{}

ConsumptionCounter::Meter& ConsumptionCounter::meterOf(const QString& meter, const QString& port)
{
    // A numbered meter is one meter on whichever port it was read; the others are told apart by
    // their port.
    std::pair<QString, QString> key{meter, meter.isEmpty() ? port : QString()};
    if (last_ && key == lastKey_)
        return *last_;
    Meter& found = meters_[key];
    if (found.parts.empty()) {
        found.meter = meter;
        found.port = port;
    }
    lastKey_ = std::move(key);
    last_ = &found;
    return found;
}

void ConsumptionCounter::step(PeriodPart& from, const Point& to)
{
    Hundredths rise{};
    for (std::size_t i = 0; i < rise.size(); ++i) {
        rise[i] = to.value[i] - from.last.value[i];
        if (rise[i] < 0) {
            from.fell = true;
            return;
        }
    }
    for (std::size_t i = 0; i < rise.size(); ++i)
        from.counted[i] += rise[i];
    ++from.countedSteps;
}

void ConsumptionCounter::add(const MeterReading& reading)
{
    const auto hundredths = hundredthsOf(reading.kwh);
    if (!hundredths || !reading.time.isValid())
        return;
    Meter& meter = meterOf(reading.meter, reading.port);
    const Point point{reading.time.toMSecsSinceEpoch(), reading.time, *hundredths, reading.port};
    if (!meter.parts.empty())
        step(std::prev(meter.parts.end())->second, point);
    if (meter.parts.empty() || point.ms < meter.currentStart || point.ms >= meter.currentEnd) {
        const Period period = periodAt(reading.time, kind_, zone_);
        meter.currentStart = period.start.toMSecsSinceEpoch();
        meter.currentEnd = period.end.toMSecsSinceEpoch();
        meter.parts.emplace(meter.currentStart, PeriodPart{period, point, point, 0, 0, {}, false});
    }
    PeriodPart& part = meter.parts.rbegin()->second;
    part.last = point;
    ++part.readings;
}

void ConsumptionCounter::merge(ConsumptionCounter&& later)
{
    for (auto& [key, theirs] : later.meters_) {
        auto found = meters_.find(key);
        if (found == meters_.end() || found->second.parts.empty()) {
            meters_[key] = std::move(theirs);
            continue;
        }
        Meter& ours = found->second;
        if (theirs.parts.empty())
            continue;
        step(ours.parts.rbegin()->second, theirs.parts.begin()->second.first);
        for (auto& [start, part] : theirs.parts) {
            const auto [at, inserted] = ours.parts.try_emplace(start, part);
            if (inserted)
                continue;
            // The period that the two spans share.
            PeriodPart& shared = at->second;
            shared.last = part.last;
            shared.readings += part.readings;
            shared.countedSteps += part.countedSteps;
            for (std::size_t i = 0; i < shared.counted.size(); ++i)
                shared.counted[i] += part.counted[i];
            shared.fell = shared.fell || part.fell;
        }
        ours.currentStart = theirs.currentStart;
        ours.currentEnd = theirs.currentEnd;
    }
    last_ = nullptr;
}

std::vector<std::pair<QString, QString>> ConsumptionCounter::meters() const
{
    std::vector<std::pair<QString, QString>> names;
    for (const auto& [key, meter] : meters_)
        names.emplace_back(meter.meter, meter.port);
    return names;
}

std::vector<ConsumptionRow> ConsumptionCounter::rows(const std::optional<QDateTime>& from,
                                                     const std::optional<QDateTime>& to) const
{
    // Numbered meters first, in the order of their numbers; then the others by port.
    std::vector<const Meter*> order;
    for (const auto& [key, meter] : meters_)
        if (!meter.parts.empty())
            order.push_back(&meter);
    std::stable_partition(order.begin(), order.end(),
                          [](const Meter* m) { return !m->meter.isEmpty(); });

    const auto wanted = [&](const Period& period) {
        return (!from || period.start >= *from) && (!to || period.start < *to);
    };
    std::vector<ConsumptionRow> rows;
    for (const Meter* meter : order) {
        QString port = meter->port;
        const auto end = meter->parts.end();
        for (auto at = meter->parts.begin(); at != end; ++at) {
            const PeriodPart& part = at->second;
            const auto next = std::next(at);
            port = part.last.port;
            if (wanted(part.period)) {
                ConsumptionRow row;
                row.meter = meter->meter;
                row.port = port;
                row.period = part.period;
                row.readings = part.readings;
                row.from = EndReading{part.first.time, kwhOf(part.first.value)};
                const Point& last = next == end ? part.last : next->second.first;
                row.to = EndReading{last.time, kwhOf(last.value)};
                if (part.countedSteps > 0)
                    row.energy = kwhOf(part.counted);
                row.registerFell = part.fell;
                rows.push_back(std::move(row));
            }
            if (next == end)
                break;
            // The periods without readings between this one and the next.
            for (Period gap = periodAt(part.period.end, kind_, zone_);
                 gap.start < next->second.period.start; gap = periodAt(gap.end, kind_, zone_))
                if (wanted(gap))
                    rows.push_back({meter->meter, port, gap, 0, {}, {}, {}, false});
        }
    }
    return rows;
}

} // namespace journal
