#include "ctl/vendrilctl.h"

#include "ctl/command_line.h"
#include "ctl/exit_status.h"
#include "ctl/fleet_ports.h"
#include "ctl/journal_command.h"
#include "ctl/journal_recording.h"
#include "ctl/line_speed.h"
#include "ctl/meters_file.h"
#include "ctl/permissions.h"
#include "ctl/permissions_command.h"
#include "ctl/port_backoff.h"
#include "ctl/port_fleet.h"
#include "ctl/port_session.h"
#include "ctl/ports_command.h"
#include "ctl/probe_command.h"
#include "ctl/progress_host.h"
#include "ctl/reading_commands.h"
#include "ctl/repeated_rounds.h"
#include "ctl/round_push.h"
#include "ctl/round_schedule.h"
#include "ctl/run_context.h"
#include "ctl/schedule_input.h"
#include "ctl/speed_cache.h"
#include "ctl/speed_search.h"
#include "ctl/straggling_ports.h"
#include "ctl/user_text.h"
#include "ctl/writing_commands.h"
#include "platform/platform_paths.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace ctl {

namespace {

std::unique_ptr<PortCommand> portCommand(Command command, RunContext& run)
{
    switch (command) {
    case Command::Read:
        return currentDataReading(run);
    case Command::Clock:
        return clockReading(run);
    case Command::SetClock:
        return clockWriting(run);
    case Command::Summer:
        return summerWriting(run);
    case Command::Clear:
        return clearWriting(run);
    case Command::WriteSchedule:
        return scheduleWriting(run);
    case Command::Probe:
        return speedProbe(run);
    case Command::Ports:
    case Command::Permissions:
    case Command::Journal:
        break;
    }
    return nullptr;
}

// The ports of records that say why nothing was sent: their meters as far as the meters file
// can tell.
std::vector<Port> portsOf(const Request& request, const SettingsView& settings)
{
    const auto meters = loadMetersFile();
    const auto* entries = std::get_if<MeterEntries>(&meters);
    return fleetPorts(request, settings.port(), entries ? *entries : MeterEntries{}, {});
}

// "Run "vendrilctl COMMAND --help" for usage.", the hint after bad input.
QString usageHint(const QString& command)
{
    return UserText::tr("Run \"%1\" for usage.")
        .arg(QStringLiteral("vendrilctl ") +
             (command.isEmpty() ? QString() : command + QLatin1Char(' ')) +
             QStringLiteral("--help"));
}

// One run: the checks every command passes, the trace and the one loop over the ports.
class Run {
public:
    Run(const Request& request, QTextStream& out, QTextStream& err)
        : request_(request), context_(request_, out, err),
          // A trace on standard error would run into the progress line.
          host_(err, platform::standardErrorIsTerminal() && request.trace != QLatin1String("-"))
    {}

    int execute();

private:
    // Empty when the settings file lets the command run.
    QString refusalOf(const SettingsView& settings) const;
    // Says why the command may not run; without the command, before its input was read, each
    // port's record names no bytes.
    int refuse(const QString& refusal, PortCommand* command);
    // Reads the schedule of --from into the request; a status when it cannot be had.
    std::optional<int> readScheduleFile();
    bool openTrace();
    // The ports with their meters and speeds, from the command line and the meters file; false,
    // said on standard error, when the meters file is not one.
    bool takePorts(const SettingsView& settings);
    // One port's exchange: its speed found first when it is still to be found.
    void exchange(PortCommand& command, RunContext& ran, const Port& port, meter::LinkHost& host);
    // Writes the speeds found so far to the speed cache.
    void rememberFoundSpeeds();
    // Every port, or those `asked` says yes to, at most `jobs` at once (0: no cap).
    void serve(PortCommand& command, RunContext& ran, const std::vector<Port>& list, int jobs,
               const std::function<bool(const Port&)>& asked = {});
    int repeat(const std::vector<Port>& list);
    // Keeps what came of the port's exchange, its failure counted in round n, and says when the
    // port starts being skipped.
    void notePort(int n, const RunContext& ran, const Port& port, PortBackoff& backoff);
    // Whose records print() is given.
    enum class Printed {
        FirstRound, // with the CSV header, which the whole stream has once
        Round,
        // Alone, they would make an OpenMetrics exposition that names only the straggler's port,
        // and a collector would lose every other meter until the next round: there they are
        // journalled only, and the port is in the next round's exposition.
        Straggler,
    };
    // Journals and prints what the command holds and keeps their worst status.
    void print(PortCommand& command, const RunContext& ran, QTextStream& out, QString& text,
               Printed printed);

    // A copy: --from's schedule is read into it once the run may go on.
    Request request_;
    RunContext context_;
    ProgressHost host_;
    QFile traceFile_;
    std::unique_ptr<QTextStream> traceStream_;
    QTextStream* trace_ = nullptr;
    TracingComm::Clock::time_point start_ = TracingComm::Clock::now();
    FoundSpeeds speeds_;
    bool speedsUnwritten_ = false;
};

int Run::execute()
{
    // Read only: the file gives the default port and the switches, and is never created here.
    const SettingsView settings = SettingsView::load();
    if (!takePorts(settings))
        return BadInput;
    context_.speeds = &speeds_;
    const std::vector<Port>& list = context_.ports;
    const QString refusal = refusalOf(settings);
    // A refused write reads no input: a pipe no one writes to would hold its refusal back.
    if (!request_.scheduleFile.isEmpty()) {
        if (!refusal.isEmpty() && !request_.dryRun)
            return refuse(refusal, nullptr);
        if (const auto status = readScheduleFile())
            return *status;
    }
    const std::unique_ptr<PortCommand> command = portCommand(request_.command, context_);
    if (const auto status = command->beforePorts())
        return *status;
    if (!refusal.isEmpty())
        return refuse(refusal, command.get());
    if (!openTrace())
        return BadInput;
    // Opened only now: a dry run, bad input and a refusal record nothing.
    JournalRecording journal(context_.err, request_.journal, request_.every.has_value());
    context_.journal = &journal;
    if (const auto status = command->beforeExchanges())
        return *status;
    if (request_.every)
        return repeat(list);
    serve(*command, context_, list, request_.jobs);
    journal.write();
    command->finish();
    rememberFoundSpeeds();
    return context_.status();
}

bool Run::takePorts(const SettingsView& settings)
{
    const auto meters = loadMetersFile();
    if (const QString* fault = std::get_if<QString>(&meters)) {
        context_.err << "vendrilctl: " << *fault << '\n';
        return false;
    }
    const SpeedCache cache = loadSpeedCache();
    context_.ports =
        fleetPorts(request_, settings.port(), std::get<MeterEntries>(meters), cache.speeds);
    if (!cache.passedOver.isEmpty() && std::any_of(context_.ports.begin(), context_.ports.end(),
                                                   [](const Port& port) { return port.autoSpeed; }))
        context_.err << "vendrilctl: "
                     << UserText::tr("warning: the speed cache has lines it cannot read (%1); "
                                     "they are passed over and left out when it is next written")
                            .arg(cache.passedOver.join(QStringLiteral(", ")))
                     << '\n';
    return true;
}

void Run::exchange(PortCommand& command, RunContext& ran, const Port& port, meter::LinkHost& host)
{
    PortSession session(port, trace_, start_, host);
    // Found in an earlier round of the run, the speed is not looked for again.
    if (port.rate == kAutoRate)
        session.setRate(speeds_.known(port.name).value_or(kAutoRate));
    // A probe finds the speed itself, at every port.
    if (session.choice().rate == kAutoRate && request_.command != Command::Probe) {
        // A meter found at no speed fails at the slowest as it would without auto: its record
        // says why, as every other port's does.
        session.setRate(std::max(kSlowestRate, findSpeed(ran, port, session).rate));
    }
    command.onPort(port, session);
    if (port.autoSpeed && !ran.failed(port))
        ran.foundSpeed(port, session.choice().rate);
}

void Run::rememberFoundSpeeds()
{
    const QString failed = rememberSpeeds(speeds_.take());
    if (failed.isEmpty() || speedsUnwritten_)
        return;
    speedsUnwritten_ = true;
    const std::lock_guard guard(outputLock());
    context_.err
        << "vendrilctl: "
        << UserText::tr("warning: the speeds found were not kept for the next run: %1").arg(failed)
        << '\n';
}

void Run::serve(PortCommand& command, RunContext& ran, const std::vector<Port>& list, int jobs,
                const std::function<bool(const Port&)>& asked)
{
    // The progress line names one port; ports served at once wait without it.
    const bool atOnce = runsAtOnce(list.size(), request_.jobs);
    forEachPort(list.size(), jobs, [&](std::size_t i) {
        if (asked && !asked(list[i]))
            return;
        meter::LinkHost& host = atOnce ? meter::LinkHost::eventLoop() : host_;
        if (!atOnce)
            host_.setPort(list[i].name);
        exchange(command, ran, list[i], host);
    });
}

// A port's exchange in a round that does not wait for it, and the record it comes to.
struct Straggler {
    Straggler(const Request& request, QTextStream& err) : context(request, out, err) {}

    QString text;
    QTextStream out{&text};
    RunContext context;
    std::unique_ptr<PortCommand> command;
};

// Each round is a run of its own over the ports, its records printed and flushed as it ends.
// Served at once, a port that failed before is asked on a thread of its own that the round does
// not wait for: a dead meter's reply wait would make the others' rounds late. Its record comes
// when its exchange ends, and it is not asked again before.
int Run::repeat(const std::vector<Port>& list)
{
    std::vector<PortBackoff> backoff(list.size(), PortBackoff(longestRoundGap(*request_.every)));
    const bool atOnce = runsAtOnce(list.size(), request_.jobs);
    std::map<std::size_t, std::unique_ptr<Straggler>> stragglers;
    // After the stragglers, so that their threads end first.
    StragglingPorts running;
    // Pushes the journal after each round; its last push ends before the run does.
    const std::unique_ptr<RoundPush> push = RoundPush::forRun(context_.err);
    int begun = -1;
    const auto ended = [&](const std::vector<std::size_t>& ports) {
        for (const std::size_t i : ports) {
            Straggler& s = *stragglers.at(i);
            // Its gaps count from the round it is known to have failed in.
            notePort(begun, s.context, list[i], backoff[i]);
            print(*s.command, s.context, s.out, s.text, Printed::Straggler);
            stragglers.erase(i);
        }
    };
    const bool stopped = repeatRounds(
        *request_.every, request_.count, context_.err,
        [&](int n) {
            ended(running.ended({}));
            begun = n;
            QString text;
            QTextStream out(&text);
            RunContext round(request_, out, context_.err);
            round.journal = context_.journal;
            round.speeds = &speeds_;
            const std::unique_ptr<PortCommand> command = portCommand(request_.command, round);
            std::vector<bool> asked(list.size(), false);
            for (const Port& port : list) {
                const PortBackoff& b = backoff[port.index];
                if (running.underWay(port.index)) {
                    command->skipped(port, {meter::Outcome::Skipped,
                                            UserText::tr("not asked in this round: still waiting "
                                                         "for its answer in an earlier one")});
                } else if (!b.due(n)) {
                    command->skipped(
                        port, {meter::Outcome::Skipped,
                               UserText::tr("not asked in this round: it failed in an earlier "
                                            "one; asked again in %n round(s)",
                                            nullptr, b.nextRound() - n)});
                } else if (atOnce && b.failing()) {
                    auto& s = stragglers[port.index] =
                        std::make_unique<Straggler>(request_, context_.err);
                    s->context.journal = context_.journal;
                    s->context.speeds = &speeds_;
                    s->command = portCommand(request_.command, s->context);
                    running.start(port.index, [this, &port, &s = *s] {
                        exchange(*s.command, s.context, port, meter::LinkHost::eventLoop());
                    });
                    // Every exposition names every port: a collector takes one as the fleet.
                    if (request_.format == Format::OpenMetrics)
                        command->skipped(port, {meter::Outcome::Skipped,
                                                UserText::tr("asked in this round without waiting "
                                                             "for its answer: it failed in an "
                                                             "earlier one")});
                } else {
                    asked[port.index] = true;
                }
            }
            // The stragglers' ports count against the cap.
            const int jobs = request_.jobs == 0
                                 ? 0
                                 : std::max(1, request_.jobs - static_cast<int>(running.count()));
            serve(*command, round, list, jobs, [&](const Port& port) { return asked[port.index]; });
            for (const Port& port : list)
                if (asked[port.index])
                    notePort(n, round, port, backoff[port.index]);
            print(*command, round, out, text, n == 0 ? Printed::FirstRound : Printed::Round);
            if (push)
                push->afterRound();
            ended(running.ended({}));
        },
        [&](WallClock::time_point until) { ended(running.ended(until)); });
    ended(running.endedAll());
    // Stopped from outside, the run did what it was asked: the failures are in the records.
    return stopped ? Done : context_.status();
}

void Run::notePort(int n, const RunContext& ran, const Port& port, PortBackoff& backoff)
{
    if (!ran.failed(port)) {
        backoff.answered();
        return;
    }
    if (!backoff.failed(n))
        return;
    const std::lock_guard guard(outputLock());
    context_.err << "vendrilctl: " << port.name << ": "
                 << UserText::tr("asked again in 2 rounds, then at gaps that double up "
                                 "to %n round(s), and in every round once it answers",
                                 nullptr, longestRoundGap(*request_.every))
                 << '\n';
    context_.err.flush();
}

void Run::print(PortCommand& command, const RunContext& ran, QTextStream& out, QString& text,
                Printed printed)
{
    context_.journal->write();
    command.finish();
    out.flush();
    rememberFoundSpeeds();
    context_.note(ran.status());
    if (printed == Printed::Straggler && request_.format == Format::OpenMetrics)
        return;
    if (printed != Printed::FirstRound && request_.format == Format::Csv)
        text = text.section(QLatin1Char('\n'), 1);
    const std::lock_guard guard(outputLock());
    context_.out << text;
    context_.out.flush();
}

QString Run::refusalOf(const SettingsView& settings) const
{
    const Guard& guard = commandEntry(request_.command).guard;
    if (guard.field < 0)
        return {};
    return settings.refusal(guard.field, QString::fromUtf8(guard.switchName),
                            QLatin1String(guard.permission));
}

int Run::refuse(const QString& refusal, PortCommand* command)
{
    context_.err << "vendrilctl: "
                 << UserText::tr("%1 refused: %2").arg(commandName(request_.command), refusal)
                 << '\n';
    if (command)
        command->refused(refusal);
    else
        context_.out << notServedRecords(request_, context_.ports,
                                         {meter::Outcome::Refused, refusal});
    return NotPermitted;
}

// Bad input in the file meets the words and records of bad input on the command line.
std::optional<int> Run::readScheduleFile()
{
    const ScheduleInput input = scheduleFromFile(request_.scheduleFile);
    if (const QString* fault = std::get_if<QString>(&input)) {
        context_.err << "vendrilctl: " << *fault << '\n'
                     << usageHint(commandName(request_.command)) << '\n';
        context_.out << notServedRecords(request_, context_.ports,
                                         {meter::Outcome::BadInput, *fault});
        return BadInput;
    }
    request_.schedule = std::get<tariff::ScheduleRecord>(input);
    return std::nullopt;
}

bool Run::openTrace()
{
    if (request_.trace.isEmpty())
        return true;
    if (request_.trace == QLatin1String("-")) {
        trace_ = &context_.err;
        return true;
    }
    traceFile_.setFileName(request_.trace);
    if (!traceFile_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        context_.err << "vendrilctl: "
                     << UserText::tr("--trace %1: %2")
                            .arg(request_.trace,
                                 systemReason(traceFile_.errorString(),
                                              UserText::tr("the file cannot be written")))
                     << '\n';
        return false;
    }
    traceStream_ = std::make_unique<QTextStream>(&traceFile_);
    trace_ = traceStream_.get();
    return true;
}

// The command the request names, run to its exit status.
int execute(const Request& request, QTextStream& out, QTextStream& err)
{
    switch (request.command) {
    case Command::Read:
    case Command::Clock:
    case Command::SetClock:
    case Command::Summer:
    case Command::Clear:
    case Command::WriteSchedule:
    case Command::Probe:
        return Run(request, out, err).execute();
    case Command::Ports:
        return listPorts(request.format, out);
    case Command::Permissions: {
        shell::ClockRandomSource random;
        return runPermissions(request.arguments, standardUserInput(), random, out, err);
    }
    case Command::Journal:
        return runJournal(request.arguments, out, err);
    }
    return BadInput;
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    int status = Done;
    const CommandLine line = parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        err << "vendrilctl: " << line.error << '\n' << usageHint(line.command) << '\n';
        status = BadInput;
        // A write given as records still gives each port one, saying why nothing was sent.
        if (line.rejected && isWriting(line.rejected->command))
            out << notServedRecords(*line.rejected, portsOf(*line.rejected, SettingsView::load()),
                                    {meter::Outcome::BadInput, line.error});
    } else if (!line.request) {
        out << line.output;
    } else {
        status = execute(*line.request, out, err);
    }
    out.flush();
    err.flush();
    return status;
}

} // namespace ctl
