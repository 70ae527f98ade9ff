/*
 * Runs the two commands that read a meter, one for its current data and one for its clock. For
 * each port, onPort() makes one exchange, records it in the journal and stores the reading or the
 * error under the port's index; finish() then prints everything stored in one go. A failure is
 * both stored, so that it appears in the output, and reported through run_.fail().
 */
#include "ctl/reading_commands.h"

#include "ctl/journal_recording.h"
#include "ctl/port_ordered.h"
#include "ctl/reading_output.h"
#include "journal/reading_values.h"
#include "meter/commands.h"

#include <QDateTime>

namespace ctl {

namespace {

class CurrentDataReading : public PortCommand {
public:
    explicit CurrentDataReading(RunContext& run) : run_(run) {}

    void onPort(const Port& port, PortSession& s) override
    {
        const auto data = meter::readCurrentData(s.link(), s.choice(), QLocale::c());
        // Recorded before the result is examined, so a failed exchange gets its entry too, with no
        // values.
        record(run_, port, s, commandName(Command::Read), meter::outcomeOf(data),
               data ? journal::currentRecordValues(*data) : QJsonObject());
        if (data) {
            readings_.put(port.index, {recordHead(port), *data});
        } else {
            readings_.put(port.index, {recordHead(port, recordError(data.error())), std::nullopt});
            run_.fail(port, data.error());
        }
    }

    // No exchange took place, so nothing goes to the journal, but the port still gets its record
    // in the output.
    void skipped(const Port& port, const RecordError& why) override
    {
        readings_.put(port.index, {recordHead(port, why), std::nullopt});
    }

    void finish() override { run_.out << formatCurrent(readings_.inOrder(), run_.request.format); }

private:
    RunContext& run_;
    PortOrdered<CurrentReading> readings_;
};

class MeterClockReading : public PortCommand {
public:
    explicit MeterClockReading(RunContext& run) : run_(run) {}

    void onPort(const Port& port, PortSession& s) override
    {
        // The two times must enclose the exchange and nothing else: clockDrift() works from their
        // midpoint, and other work between them would shift it.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const auto clock = meter::readClock(s.link(), s.choice());
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        if (!clock) {
            record(run_, port, s, commandName(Command::Clock), meter::outcomeOf(clock));
            readings_.put(port.index, {recordHead(port, recordError(clock.error())), std::nullopt,
                                       std::nullopt});
            run_.fail(port, clock.error());
            return;
        }
        // The drift is worked out once and serves both the journal and the output, so the two
        // agree.
        const ClockReading reading{recordHead(port), *clock, clockDrift(*clock, before, after)};
        record(run_, port, s, commandName(Command::Clock), meter::Outcome::Ok,
               journal::clockRecordValues(*reading.clock, reading.driftSeconds));
        readings_.put(port.index, reading);
    }

    void skipped(const Port& port, const RecordError& why) override
    {
        readings_.put(port.index, {recordHead(port, why), std::nullopt, std::nullopt});
    }

    void finish() override { run_.out << formatClock(readings_.inOrder(), run_.request.format); }

private:
    RunContext& run_;
    PortOrdered<ClockReading> readings_;
};

} // namespace

std::optional<qint64> clockDrift(const meter::ClockData& clock, qint64 beforeMs, qint64 afterMs)
{
    // The meter's fields are taken as this machine's local time. A date such as 31 February makes
    // the result invalid, and there is no drift to give.
    const QDateTime shown(QDate(clock.Year.toInt(), clock.Month.toInt(), clock.Day.toInt()),
                          QTime(clock.Hour.toInt(), clock.Minute.toInt(), clock.Second.toInt()));
    if (!shown.isValid())
        return std::nullopt;
    // The meter shows whole seconds: the middle of its second against the middle of the
    // exchange.
    return qRound64((shown.toMSecsSinceEpoch() + 500 - (beforeMs + afterMs) / 2) / 1000.0);
}

std::unique_ptr<PortCommand> currentDataReading(RunContext& run)
{
    return std::make_unique<CurrentDataReading>(run);
}

std::unique_ptr<PortCommand> clockReading(RunContext& run)
{
    return std::make_unique<MeterClockReading>(run);
}

} // namespace ctl
