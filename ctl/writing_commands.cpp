#include "ctl/writing_commands.h"

#include "ctl/clock_input.h"
#include "ctl/clock_send.h"
#include "ctl/exit_status.h"
#include "ctl/journal_recording.h"
#include "ctl/port_fleet.h"
#include "ctl/port_ordered.h"
#include "ctl/reading_commands.h"
#include "ctl/user_text.h"
#include "ctl/verification.h"
#include "ctl/writing_output.h"
#include "journal/reading_values.h"
#include "meter/commands.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <variant>

namespace ctl {

namespace {

using namespace std::chrono_literals;

// How far the clock read back may stray beyond its one-second steps: the scheduling of the
// write and of the reading on this machine.
constexpr auto kClockSlack = 150ms;

// The protocol has no acknowledgement: without a read-back, bytes handed to the port are all
// that is known.
const char* const kSentUnconfirmed = QT_TRANSLATE_NOOP(
    "vendrilctl", "sent; nothing confirms that the meter took it (--verify reads it back)");

QString hexBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// What every writing command shares: the bytes printed for a dry run, the record of each port
// and the outcome of the read-back.
class Writing : public PortCommand {
public:
    explicit Writing(RunContext& run) : run_(run) {}

    std::optional<int> beforePorts() override
    {
        const std::variant<meter::WireCommand, QString> command = wireCommand();
        if (const QString* fault = std::get_if<QString>(&command)) {
            run_.err << "vendrilctl: " << *fault << '\n';
            notServed({meter::Outcome::BadInput, *fault}, QString());
            return BadInput;
        }
        if (!run_.request.dryRun)
            return std::nullopt;
        run_.out << hexBytes(std::get<meter::WireCommand>(command).bytes()) << '\n';
        return Done;
    }

    void refused(const QString& why) override
    {
        notServed({meter::Outcome::Refused, why}, plannedBytes());
    }

    // A run that demands its records keeps each port's pending record before any port opens.
    std::optional<int> beforeExchanges() override
    {
        if (!run_.journal || run_.journal->mode() != JournalMode::Required)
            return std::nullopt;
        const QString command = commandName(run_.request.command);
        const QString failed = run_.journal->reserve(run_.ports, command, plannedValues());
        if (failed.isEmpty())
            return std::nullopt;
        const QString why =
            UserText::tr("%1 refused: --journal required, and the operation journal cannot "
                         "keep its record%2; nothing was sent")
                .arg(command, systemReason(QStringLiteral(" (") + failed + QLatin1Char(')'), {}));
        run_.err << "vendrilctl: " << why << '\n';
        notServed({meter::Outcome::JournalUnavailable, why}, plannedBytes());
        return JournalRefused;
    }

    void finish() override
    {
        if (run_.journal)
            for (const Port& port : run_.ports)
                if (const QString reason = run_.journal->notKept(port.index); !reason.isEmpty())
                    outcomes_.change(
                        port.index, [&](WriteOutcome& outcome) { notKept(port, outcome, reason); });
        run_.out << formatWrites(outcomes_.inOrder(), run_.request.format);
    }

protected:
    // The bytes to send, or why there are none.
    virtual std::variant<meter::WireCommand, QString> wireCommand() const = 0;
    // What the write puts in the meter, as far as it is known before a port opens.
    virtual QJsonObject plannedValues() const = 0;

    WriteOutcome outcomeFor(const QByteArray& bytes) const
    {
        WriteOutcome outcome;
        outcome.command = commandName(run_.request.command);
        outcome.bytes = hexBytes(bytes);
        return outcome;
    }

    // The port's record, stamped now that its exchange has ended.
    void put(const Port& port, WriteOutcome outcome, std::optional<RecordError> error = {})
    {
        outcome.head = recordHead(port, std::move(error));
        outcomes_.put(port.index, std::move(outcome));
    }

    // Bytes the port did not take.
    void notSent(const Port& port, WriteOutcome outcome, const meter::LinkError& error)
    {
        put(port, std::move(outcome), recordError(error));
        run_.fail(port, error);
    }

    // Sent, and nothing read back.
    void sentOnly(const Port& port, WriteOutcome outcome,
                  const QString& text = UserText::tr(kSentUnconfirmed))
    {
        outcome.sent = true;
        outcome.text = line(port, text);
        put(port, std::move(outcome));
    }

    // The read-back that did not come whole.
    void readBackFailed(const Port& port, WriteOutcome outcome, const meter::LinkError& error)
    {
        outcome.sent = true;
        const QString prefix = UserText::tr("verify: ");
        put(port, std::move(outcome),
            RecordError{meter::outcomeOf(error.fault), prefix + errorText(error)});
        run_.fail(port, error, prefix);
    }

    // The write's record, to which its read-back is linked; it completes the port's pending
    // record when the run demands one.
    void recordWrite(const Port& port, PortSession& s, meter::Outcome outcome,
                     const QJsonObject& values)
    {
        const auto written = record(run_, port, s, commandName(run_.request.command), outcome,
                                    values, std::nullopt, true);
        const std::lock_guard guard(writtenLock_);
        written_[port.index] = written;
    }

    // Adds to the write's record what was learnt after it.
    void addToWrite(const Port& port, const QJsonObject& values)
    {
        const auto written = writtenOn(port);
        if (run_.journal && written)
            run_.journal->addValues(*written, values);
    }

    template <typename T>
    void recordReadBack(const Port& port, PortSession& s, Command command,
                        const meter::LinkResult<T>& readBack, const Differences& differences,
                        const QJsonObject& values)
    {
        const meter::Outcome outcome = !readBack             ? meter::outcomeOf(readBack)
                                       : differences.empty() ? meter::Outcome::Ok
                                                             : meter::Outcome::VerifyDifference;
        record(run_, port, s, commandName(command), outcome, values, writtenOn(port));
    }

    void recordUnverifiable(const Port& port, PortSession& s, Command command,
                            const QJsonObject& values)
    {
        record(run_, port, s, commandName(command), meter::Outcome::NotVerifiable, values,
               writtenOn(port));
    }

    QString plannedBytes() const
    {
        const auto command = wireCommand();
        const meter::WireCommand* bytes = std::get_if<meter::WireCommand>(&command);
        return bytes ? hexBytes(bytes->bytes()) : QString();
    }

    void verified(const Port& port, WriteOutcome outcome, const Differences& differences,
                  const QString& done = UserText::tr("written and verified"))
    {
        outcome.sent = true;
        outcome.verified = differences.empty();
        outcome.differences = differences;
        if (differences.empty()) {
            outcome.text = line(port, done);
            put(port, std::move(outcome));
            return;
        }
        const QString why = UserText::tr("the meter does not hold what was written: %1")
                                .arg(differencesText(differences));
        put(port, std::move(outcome), RecordError{meter::Outcome::VerifyDifference, why});
        run_.fail(port, Differs, why);
    }

    void unverifiable(const Port& port, WriteOutcome outcome, const QString& why)
    {
        outcome.sent = true;
        put(port, std::move(outcome), RecordError{meter::Outcome::NotVerifiable, why});
        run_.fail(port, Differs, why);
    }

    static QString line(const Port& port, const QString& text)
    {
        return port.name + QStringLiteral(": ") + text + QLatin1Char('\n');
    }

    RunContext& run_;

private:
    void notServed(const RecordError& why, const QString& bytes)
    {
        run_.out << notServedRecords(run_.request, run_.ports, why, bytes);
    }

    // A record of the port's write that the run demanded and the journal did not keep. Sent, the
    // meter was changed with no complete record of it: no success is claimed. Not sent, nothing
    // changed, and only the pending record tells of it.
    void notKept(const Port& port, WriteOutcome& outcome, const QString& reason)
    {
        const QString because = systemReason(QStringLiteral(" (") + reason + QLatin1Char(')'), {});
        if (!outcome.sent) {
            const std::lock_guard guard(outputLock());
            run_.err << "vendrilctl: " << port.name << ": "
                     << UserText::tr("warning: the record of the write that was not sent could "
                                     "not be completed%1; the journal holds it as pending")
                            .arg(because)
                     << '\n';
            return;
        }
        const QString why =
            UserText::tr("WRITTEN WITHOUT A COMPLETE RECORD: the meter was changed, but "
                         "--journal required and its record in the operation journal could not "
                         "be completed%1")
                .arg(because);
        outcome.head.error = RecordError{meter::Outcome::JournalUnavailable, why};
        outcome.text = line(port, why);
        run_.fail(port, JournalIncomplete, why);
    }

    // The write's record on each port, which its read-back names: the ports may be served at
    // once.
    std::optional<qint64> writtenOn(const Port& port)
    {
        const std::lock_guard guard(writtenLock_);
        return written_[port.index];
    }

    PortOrdered<WriteOutcome> outcomes_;
    std::mutex writtenLock_;
    std::map<std::size_t, std::optional<qint64>> written_;
};

// A write sent whole with MeterLink::write, then checked against what the meter reads back.
class WireWriting : public Writing {
public:
    // `values`: what the command puts in the meter, for its record.
    WireWriting(RunContext& run, meter::WireCommand command, QJsonObject values)
        : Writing(run), command_(std::move(command)), values_(std::move(values))
    {}

    void onPort(const Port& port, PortSession& s) override
    {
        WriteOutcome outcome = outcomeFor(command_.bytes());
        const auto failed = s.link().write(s.choice(), command_);
        recordWrite(port, s, failed ? meter::outcomeOf(failed->fault) : meter::Outcome::Ok,
                    values_);
        if (failed)
            return notSent(port, std::move(outcome), *failed);
        if (!run_.request.verify)
            return sentOnly(port, std::move(outcome));
        verify(port, s, std::move(outcome));
    }

protected:
    virtual void verify(const Port& port, PortSession& s, WriteOutcome outcome) = 0;

private:
    std::variant<meter::WireCommand, QString> wireCommand() const override { return command_; }
    QJsonObject plannedValues() const override { return values_; }

    meter::WireCommand command_;
    QJsonObject values_;
};

// The summer-time switch shows in the clock's eighth byte.
class SummerWriting : public WireWriting {
public:
    explicit SummerWriting(RunContext& run)
        : WireWriting(run, meter::summerTimeCommand(run.request.summerOn),
                      journal::summerValues(run.request.summerOn))
    {}

private:
    void verify(const Port& port, PortSession& s, WriteOutcome outcome) override
    {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const auto clock = meter::readClock(s.link(), s.choice());
        const std::optional<qint64> drift =
            clock ? clockDrift(*clock, before, QDateTime::currentMSecsSinceEpoch()) : std::nullopt;
        if (!clock) {
            recordReadBack(port, s, Command::Clock, clock, {}, {});
            return readBackFailed(port, std::move(outcome), clock.error());
        }
        // Without the changeover byte the clock reading says off, yet the meter told nothing.
        if (!clock->SummerKnown) {
            recordUnverifiable(port, s, Command::Clock, journal::clockRecordValues(*clock, drift));
            return unverifiable(port, std::move(outcome),
                                UserText::tr("summer time cannot be verified: the meter sent "
                                             "its clock without the changeover byte "
                                             "(not-verifiable)"));
        }
        const Differences found = summerDifferences(*clock, run_.request.summerOn);
        recordReadBack(port, s, Command::Clock, clock, found,
                       journal::clockRecordValues(*clock, drift));
        verified(port, std::move(outcome), found);
    }
};

// A write that shows in the current data: the registers, the schedule.
class CurrentDataWriting : public WireWriting {
public:
    using Check = std::function<Differences(const meter::CurrentData&)>;

    CurrentDataWriting(RunContext& run, meter::WireCommand command, QJsonObject values, Check check)
        : WireWriting(run, std::move(command), std::move(values)), check_(std::move(check))
    {}

private:
    void verify(const Port& port, PortSession& s, WriteOutcome outcome) override
    {
        const auto data = meter::readCurrentData(s.link(), s.choice(), QLocale::c());
        const Differences found = data ? check_(*data) : Differences();
        recordReadBack(port, s, Command::Read, data, found,
                       data ? journal::currentRecordValues(*data) : QJsonObject());
        if (!data)
            return readBackFailed(port, std::move(outcome), data.error());
        verified(port, std::move(outcome), found);
    }

    Check check_;
};

// The clock is sent by clock_send, which knows when the meter took it: the read-back is held
// against the clock run on since then. With --verify the clock is also read before it is set, so
// that the write's record holds how far the correction moved it; with --if-drift-over that
// reading decides whether it is set at all.
class ClockWriting : public Writing {
public:
    using Writing::Writing;

    void onPort(const Port& port, PortSession& s) override
    {
        const Request& request = run_.request;
        const bool readsBack = request.verify || request.driftLimit;
        std::optional<qint64> driftBefore;
        if (readsBack) {
            const DriftRead read = readDrift(s);
            driftBefore = read.drift;
            // A clock that is not set has its reading complete the pending record of its write.
            const bool stays = request.driftLimit && (!read.clock || withinLimit(read.drift));
            record(run_, port, s, commandName(Command::Clock), meter::outcomeOf(read.clock),
                   read.clock ? journal::clockRecordValues(*read.clock, read.drift) : QJsonObject(),
                   std::nullopt, stays);
            if (request.driftLimit && !read.clock)
                return notSent(port, correction(outcomeFor({}), std::nullopt), read.clock.error());
            if (stays)
                return left(port, *read.drift);
        }
        const auto sent = request.clockAt ? sendClock(s.link(), s.choice(), *request.clockAt)
                                          : sendClockNow(s.link(), s.choice());
        QJsonObject values = sent ? journal::clockSettingValues(sent->setting) : plannedValues();
        if (readsBack)
            values.insert(QLatin1String(journal::kDriftBeforeKey),
                          journal::driftValue(driftBefore));
        recordWrite(port, s, meter::outcomeOf(sent), values);
        if (!sent)
            return notSent(port, correction(outcomeFor(wireBytes()), driftBefore), sent.error());
        WriteOutcome outcome =
            correction(outcomeFor(meter::setClockCommand(sent->setting).bytes()), driftBefore);
        const QDateTime written = localDateTimeOf(sent->setting);
        if (!readsBack)
            return sentOnly(port, std::move(outcome),
                            UserText::tr("clock %1 sent; nothing confirms that the meter took it "
                                         "(--verify reads it back)")
                                .arg(written.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        const auto before = SteadyClock::now();
        const DriftRead readBack = readDrift(s);
        const auto after = SteadyClock::now();
        addToWrite(port,
                   {{QLatin1String(journal::kDriftAfterKey), journal::driftValue(readBack.drift)}});
        if (outcome.drift)
            outcome.drift->after = readBack.drift;
        const auto& clock = readBack.clock;
        if (!clock) {
            recordReadBack(port, s, Command::Clock, clock, {}, {});
            return readBackFailed(port, std::move(outcome), clock.error());
        }
        const auto sinceSet = [&](SteadyClock::time_point t) {
            return written.addMSecs(
                std::chrono::duration_cast<std::chrono::milliseconds>(t - sent->takenAt).count());
        };
        const QDateTime earliest = sinceSet(before).addMSecs(-1000 - kClockSlack.count());
        const QDateTime latest = sinceSet(after).addMSecs(kClockSlack.count());
        const Differences found = clockDifferences(*clock, earliest, latest);
        recordReadBack(port, s, Command::Clock, clock, found,
                       journal::clockRecordValues(*clock, readBack.drift));
        if (!outcome.drift)
            return verified(port, std::move(outcome), found);
        const QString done = UserText::tr("set and verified: drift %1 before, %2 after")
                                 .arg(secondsText(driftBefore), secondsText(readBack.drift));
        verified(port, std::move(outcome), found, done);
    }

private:
    struct DriftRead {
        meter::LinkResult<meter::ClockData> clock;
        std::optional<qint64> drift;
    };

    // Whether the drift is within --if-drift-over; one not known, of a date that does not exist,
    // is not, and that clock is set.
    bool withinLimit(std::optional<qint64> drift) const
    {
        return drift && std::abs(*drift) * 1000 <= run_.request.driftLimit->count();
    }

    // With --if-drift-over, the record holds the drift.
    WriteOutcome correction(WriteOutcome outcome, std::optional<qint64> before) const
    {
        if (run_.request.driftLimit)
            outcome.drift = DriftCorrection{before, std::nullopt, false};
        return outcome;
    }

    void left(const Port& port, qint64 drift)
    {
        WriteOutcome outcome = outcomeFor({});
        outcome.drift = DriftCorrection{drift, std::nullopt, true};
        outcome.text = line(port, UserText::tr("left as it is: drift %1, within %2")
                                      .arg(secondsText(drift), limitText()));
        put(port, std::move(outcome));
    }

    // "30 s", or "500 ms" for a limit of no whole seconds.
    QString limitText() const
    {
        const qint64 limit = run_.request.driftLimit->count();
        return limit % 1000 == 0 ? UserText::tr("%1 s").arg(limit / 1000)
                                 : UserText::tr("%1 ms").arg(limit);
    }

    static QString secondsText(std::optional<qint64> seconds)
    {
        return seconds ? UserText::tr("%1 s").arg(*seconds) : UserText::tr("unknown");
    }

    // The meter's clock and its drift from this machine's.
    static DriftRead readDrift(PortSession& s)
    {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        DriftRead read{meter::readClock(s.link(), s.choice()), std::nullopt};
        if (read.clock)
            read.drift = clockDrift(*read.clock, before, QDateTime::currentMSecsSinceEpoch());
        return read;
    }

    QByteArray wireBytes() const
    {
        const auto command = wireCommand();
        const meter::WireCommand* bytes = std::get_if<meter::WireCommand>(&command);
        return bytes ? bytes->bytes() : QByteArray();
    }

    // A dry run of --now shows the block for this machine's time.
    std::variant<meter::WireCommand, QString> wireCommand() const override
    {
        if (run_.request.clockAt)
            return meter::setClockCommand(*run_.request.clockAt);
        const ClockInput now = clockSettingFor(QDateTime::currentDateTime());
        if (const QString* fault = std::get_if<QString>(&now))
            return UserText::tr("this machine's clock: %1").arg(*fault);
        return meter::setClockCommand(std::get<meter::ClockSetting>(now));
    }

    // --now's setting is known only when it is sent.
    QJsonObject plannedValues() const override
    {
        return run_.request.clockAt ? journal::clockSettingValues(*run_.request.clockAt)
                                    : QJsonObject();
    }
};

} // namespace

QString notServedRecords(const Request& request, const std::vector<Port>& ports,
                         const RecordError& why, const QString& bytes)
{
    if (request.format == Format::Text)
        return {};
    std::vector<WriteOutcome> outcomes;
    for (const Port& port : ports) {
        WriteOutcome outcome;
        outcome.command = commandName(request.command);
        outcome.bytes = bytes;
        outcome.head = recordHead(port, why);
        if (request.driftLimit)
            outcome.drift = DriftCorrection{};
        outcomes.push_back(std::move(outcome));
    }
    return formatWrites(outcomes, request.format);
}

std::unique_ptr<PortCommand> clockWriting(RunContext& run)
{
    return std::make_unique<ClockWriting>(run);
}

std::unique_ptr<PortCommand> summerWriting(RunContext& run)
{
    return std::make_unique<SummerWriting>(run);
}

std::unique_ptr<PortCommand> clearWriting(RunContext& run)
{
    return std::make_unique<CurrentDataWriting>(run, meter::clearCommand(), QJsonObject(),
                                                clearDifferences);
}

std::unique_ptr<PortCommand> scheduleWriting(RunContext& run)
{
    const tariff::ScheduleRecord& written = run.request.schedule;
    return std::make_unique<CurrentDataWriting>(
        run, meter::writeScheduleCommand(written), scheduleValues(written),
        [&written](const meter::CurrentData& data) { return scheduleDifferences(data, written); });
}

} // namespace ctl
