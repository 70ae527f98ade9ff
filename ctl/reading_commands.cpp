#include "ctl/reading_commands.h"

#include "ctl/journal_recording.h"
#include "ctl/reading_output.h"
#include "meter/commands.h"
#include "platform/platform_paths.h"

#include <QDateTime>

namespace ctl {

namespace {

// The head of a port's record, stamped when its exchange has ended.
RecordHead head(const Port& port, const meter::LinkError* error)
{
    RecordHead h;
    h.port = port.name;
    h.device = port.device.isEmpty() ? platform::serialDeviceName(port.com) : port.device;
    h.time = QDateTime::currentDateTime();
    if (error)
        h.error = RecordError{meter::outcomeOf(error->fault), errorText(*error)};
    return h;
}

class CurrentDataReading : public PortCommand {
public:
    explicit CurrentDataReading(RunContext& run) : run_(run) {}

    void onPort(const Port& port, PortSession& s) override
    {
        const auto data = meter::readCurrentData(s.link(), s.choice(), QLocale::c());
        record(run_, port, s, commandName(Command::Read), outcomeOf(data),
               data ? currentValues(*data) : QJsonObject());
        if (data) {
            readings_.push_back({head(port, nullptr), *data});
        } else {
            readings_.push_back({head(port, &data.error()), std::nullopt});
            run_.fail(port, data.error());
        }
    }

    void finish() override { run_.out << formatCurrent(readings_, run_.request.format); }

private:
    RunContext& run_;
    std::vector<CurrentReading> readings_;
};

class MeterClockReading : public PortCommand {
public:
    explicit MeterClockReading(RunContext& run) : run_(run) {}

    void onPort(const Port& port, PortSession& s) override
    {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const auto clock = meter::readClock(s.link(), s.choice());
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        if (!clock) {
            record(run_, port, s, commandName(Command::Clock), outcomeOf(clock));
            readings_.push_back({head(port, &clock.error()), std::nullopt, std::nullopt});
            run_.fail(port, clock.error());
            return;
        }
        const QDateTime shown(
            QDate(clock->Year.toInt(), clock->Month.toInt(), clock->Day.toInt()),
            QTime(clock->Hour.toInt(), clock->Minute.toInt(), clock->Second.toInt()));
        std::optional<qint64> drift;
        // The meter shows whole seconds: the middle of its second against the middle of the
        // exchange.
        if (shown.isValid())
            drift = qRound64((shown.toMSecsSinceEpoch() + 500 - (before + after) / 2) / 1000.0);
        readings_.push_back({head(port, nullptr), *clock, drift});
        record(run_, port, s, commandName(Command::Clock), meter::Outcome::Ok,
               clockValues(readings_.back()));
    }

    void finish() override { run_.out << formatClock(readings_, run_.request.format); }

private:
    RunContext& run_;
    std::vector<ClockReading> readings_;
};

} // namespace

std::unique_ptr<PortCommand> currentDataReading(RunContext& run)
{
    return std::make_unique<CurrentDataReading>(run);
}

std::unique_ptr<PortCommand> clockReading(RunContext& run)
{
    return std::make_unique<MeterClockReading>(run);
}

} // namespace ctl
