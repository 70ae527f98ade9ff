#include "ctl/vendrilctl.h"

#include "ctl/clock_input.h"
#include "ctl/clock_send.h"
#include "ctl/command_line.h"
#include "ctl/exit_status.h"
#include "ctl/permissions.h"
#include "ctl/permissions_command.h"
#include "ctl/port_session.h"
#include "ctl/progress_host.h"
#include "ctl/reading_output.h"
#include "ctl/verification.h"
#include "meter/commands.h"
#include "ui/platform_paths.h"

#include <QFile>

#include <algorithm>
#include <variant>

namespace ctl {

namespace {

using namespace std::chrono_literals;

// How far the clock read back may stray beyond its one-second steps: the scheduling of the
// write and of the reading on this machine.
constexpr auto kClockSlack = 150ms;

QString faultName(meter::LinkFault fault)
{
    switch (fault) {
    case meter::LinkFault::PortNotOpened:
        return QStringLiteral("the port did not open");
    case meter::LinkFault::NotSent:
        return QStringLiteral("the port did not take the bytes");
    case meter::LinkFault::NoReply:
        return QStringLiteral("no reply");
    case meter::LinkFault::ShortReply:
        return QStringLiteral("the reply broke off");
    }
    return {};
}

// The fault in words, then the operator's text as the GUI shows it.
QString errorText(const meter::LinkError& error)
{
    return QStringLiteral("%1: %2").arg(faultName(error.fault), meter::linkErrorText(error));
}

QString hexBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// One run: the request, the streams and the worst status so far.
class Run {
public:
    Run(const Request& request, QTextStream& out, QTextStream& err)
        : request_(request), out_(out), err_(err),
          // A trace on standard error would run into the progress line.
          host_(err, platform::standardErrorIsTerminal() && request.trace != QLatin1String("-"))
    {}

    int execute();

private:
    int writingCommand(meter::WireCommand& command);
    bool openTrace();
    std::vector<Port> ports(const SettingsView& settings) const;
    void note(int status) { status_ = std::max(status_, status); }
    void fail(const Port& port, int status, const QString& why);

    void readCurrent(const std::vector<Port>& ports);
    void readClock(const std::vector<Port>& ports);
    void write(const Port& port, const meter::WireCommand& command);
    void setClock(const Port& port);
    void verifyDifferences(const Port& port, const Differences& differences);

    PortSession session(const Port& port)
    {
        host_.setPort(port.name);
        return PortSession(port, request_.rate, trace_, start_, host_);
    }

    const Request& request_;
    QTextStream& out_;
    QTextStream& err_;
    ProgressHost host_;
    QFile traceFile_;
    std::unique_ptr<QTextStream> traceStream_;
    QTextStream* trace_ = nullptr;
    SteadyClock::time_point start_ = SteadyClock::now();
    int status_ = Done;
};

int Run::execute()
{
    meter::WireCommand command;
    if (isWriting(request_.command)) {
        if (const int status = writingCommand(command); status != Done)
            return status;
        if (request_.dryRun) {
            out_ << hexBytes(command.bytes()) << '\n';
            return Done;
        }
    }

    const SettingsView settings = SettingsView::load();
    const struct {
        Command command;
        int field;
        const char* name;
        const char* permission;
    } guards[] = {{Command::SetClock, shell::DataCheckField, "Изменение даты", "date"},
                  {Command::WriteSchedule, shell::ReadCheckField, "Изменение Тарифов", "tariffs"},
                  {Command::Clear, shell::CLRCheckField, "Обнуление", "clear"}};
    for (const auto& guard : guards) {
        if (guard.command != request_.command)
            continue;
        if (const QString refusal = settings.refusal(guard.field, QString::fromUtf8(guard.name),
                                                     QLatin1String(guard.permission));
            !refusal.isEmpty()) {
            err_ << "vendrilctl: " << commandName(request_.command) << " refused: " << refusal
                 << '\n';
            return NotPermitted;
        }
    }
    if (!openTrace())
        return BadInput;

    const std::vector<Port> targets = ports(settings);
    switch (request_.command) {
    case Command::Read:
        readCurrent(targets);
        break;
    case Command::Clock:
        readClock(targets);
        break;
    case Command::SetClock:
        for (const Port& port : targets)
            setClock(port);
        break;
    default:
        for (const Port& port : targets)
            write(port, command);
        break;
    }
    return status_;
}

// The bytes of a writing command; --now takes this machine's time for a dry run.
int Run::writingCommand(meter::WireCommand& command)
{
    switch (request_.command) {
    case Command::SetClock: {
        if (request_.clockAt) {
            command = meter::setClockCommand(*request_.clockAt);
            return Done;
        }
        const ClockInput now = clockSettingFor(QDateTime::currentDateTime());
        if (const QString* fault = std::get_if<QString>(&now)) {
            err_ << "vendrilctl: this machine's clock: " << *fault << '\n';
            return BadInput;
        }
        command = meter::setClockCommand(std::get<meter::ClockSetting>(now));
        return Done;
    }
    case Command::Summer:
        command = meter::summerTimeCommand(request_.summerOn);
        return Done;
    case Command::Clear:
        command = meter::clearCommand();
        return Done;
    case Command::WriteSchedule:
        command = meter::writeScheduleCommand(request_.schedule);
        return Done;
    default:
        return Done;
    }
}

bool Run::openTrace()
{
    if (request_.trace.isEmpty())
        return true;
    if (request_.trace == QLatin1String("-")) {
        trace_ = &err_;
        return true;
    }
    traceFile_.setFileName(request_.trace);
    if (!traceFile_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        err_ << "vendrilctl: --trace " << request_.trace << ": " << traceFile_.errorString()
             << '\n';
        return false;
    }
    traceStream_ = std::make_unique<QTextStream>(&traceFile_);
    trace_ = traceStream_.get();
    return true;
}

std::vector<Port> Run::ports(const SettingsView& settings) const
{
    std::vector<Port> list;
    for (const QString& device : request_.devices)
        list.push_back({device, 1, device});
    for (const int com : request_.coms)
        list.push_back({QStringLiteral("COM%1").arg(com), com, {}});
    if (list.empty())
        list.push_back({QStringLiteral("COM%1").arg(settings.port()), settings.port(), {}});
    return list;
}

void Run::fail(const Port& port, int status, const QString& why)
{
    note(status);
    err_ << "vendrilctl: " << port.name << ": "
         << QString(why).replace(QLatin1Char('\n'), QStringLiteral(": ")) << '\n';
}

void Run::readCurrent(const std::vector<Port>& ports)
{
    std::vector<CurrentReading> readings;
    for (const Port& port : ports) {
        PortSession s = session(port);
        const auto data = meter::readCurrentData(s.link(), s.choice(), QLocale::c());
        if (data) {
            readings.push_back({port.name, *data, {}});
        } else {
            readings.push_back({port.name, std::nullopt, errorText(data.error())});
            fail(port, exitStatusOf(data.error().fault), errorText(data.error()));
        }
    }
    out_ << formatCurrent(readings, request_.format);
}

void Run::readClock(const std::vector<Port>& ports)
{
    std::vector<ClockReading> readings;
    for (const Port& port : ports) {
        PortSession s = session(port);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const auto clock = meter::readClock(s.link(), s.choice());
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        if (!clock) {
            readings.push_back({port.name, std::nullopt, std::nullopt, errorText(clock.error())});
            fail(port, exitStatusOf(clock.error().fault), errorText(clock.error()));
            continue;
        }
        const QDateTime shown(
            QDate(clock->Year.toInt(), clock->Month.toInt(), clock->Day.toInt()),
            QTime(clock->Hour.toInt(), clock->Minute.toInt(), clock->Second.toInt()));
        std::optional<qint64> drift;
        // The meter shows whole seconds: the middle of its second against the middle of the
        // exchange.
        if (shown.isValid())
            drift = qRound64((shown.toMSecsSinceEpoch() + 500 - (before + after) / 2) / 1000.0);
        readings.push_back({port.name, *clock, drift, {}});
    }
    out_ << formatClock(readings, request_.format);
}

void Run::write(const Port& port, const meter::WireCommand& command)
{
    PortSession s = session(port);
    if (const auto failed = s.link().write(s.choice(), command)) {
        fail(port, exitStatusOf(failed->fault), errorText(*failed));
        return;
    }
    if (!request_.verify) {
        out_ << port.name << ": written\n";
        return;
    }
    switch (request_.command) {
    case Command::Summer: {
        const auto clock = meter::readClock(s.link(), s.choice());
        if (!clock)
            return fail(port, exitStatusOf(clock.error().fault),
                        QStringLiteral("verify: ") + errorText(clock.error()));
        return verifyDifferences(port, summerDifferences(*clock, request_.summerOn));
    }
    default: {
        const auto data = meter::readCurrentData(s.link(), s.choice(), QLocale::c());
        if (!data)
            return fail(port, exitStatusOf(data.error().fault),
                        QStringLiteral("verify: ") + errorText(data.error()));
        return verifyDifferences(port, request_.command == Command::Clear
                                           ? clearDifferences(*data)
                                           : scheduleDifferences(*data, request_.schedule));
    }
    }
}

void Run::setClock(const Port& port)
{
    PortSession s = session(port);
    const auto sent = request_.clockAt ? sendClock(s.link(), s.choice(), *request_.clockAt)
                                       : sendClockNow(s.link(), s.choice());
    if (!sent)
        return fail(port, exitStatusOf(sent.error().fault), errorText(sent.error()));
    const QDateTime written = localDateTimeOf(sent->setting);
    if (!request_.verify) {
        out_ << port.name << ": clock set to "
             << written.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << '\n';
        return;
    }
    const auto before = SteadyClock::now();
    const auto clock = meter::readClock(s.link(), s.choice());
    const auto after = SteadyClock::now();
    if (!clock)
        return fail(port, exitStatusOf(clock.error().fault),
                    QStringLiteral("verify: ") + errorText(clock.error()));
    const auto sinceSet = [&](SteadyClock::time_point t) {
        return written.addMSecs(
            std::chrono::duration_cast<std::chrono::milliseconds>(t - sent->takenAt).count());
    };
    const QDateTime earliest = sinceSet(before).addMSecs(-1000 - kClockSlack.count());
    const QDateTime latest = sinceSet(after).addMSecs(kClockSlack.count());
    verifyDifferences(port, clockDifferences(*clock, earliest, latest));
}

void Run::verifyDifferences(const Port& port, const Differences& differences)
{
    if (differences.empty()) {
        out_ << port.name << ": written and verified\n";
        return;
    }
    fail(port, Differs,
         QStringLiteral("the meter does not hold what was written: ") +
             differencesText(differences));
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    int status = Done;
    if (arguments.value(0) == QLatin1String("permissions")) {
        shell::ClockRandomSource random;
        status = runPermissions(arguments.mid(1), standardUserInput(), random, out, err);
        out.flush();
        err.flush();
        return status;
    }
    const CommandLine line = parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        err << "vendrilctl: " << line.error << "\nRun \"vendrilctl --help\" for usage.\n";
        status = BadInput;
    } else if (!line.request) {
        out << line.output;
    } else {
        status = Run(*line.request, out, err).execute();
    }
    out.flush();
    err.flush();
    return status;
}

} // namespace ctl
