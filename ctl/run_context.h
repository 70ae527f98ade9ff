#pragma once

#include "ctl/command_line.h"
#include "ctl/port_session.h"
#include "meter/link_error.h"

#include <QString>
#include <QTextStream>

#include <optional>
#include <vector>

// What every command of one run shares: the request, the streams and the worst exit status so
// far. A failing port is reported on `err` and the run goes on with the next. Ports may be
// served at once: note() and fail() may be called from any of their threads.
namespace ctl {

class FoundSpeeds;
class JournalRecording;

class RunContext {
public:
    RunContext(const Request& request, QTextStream& out, QTextStream& err)
        : request(request), out(out), err(err)
    {}

    const Request& request;
    QTextStream& out;
    QTextStream& err;
    // Where each exchange is recorded; none for a run that records nothing.
    JournalRecording* journal = nullptr;
    // Where the speeds the ports' meters answered at are noted for the next run; none for a
    // run that keeps none.
    FoundSpeeds* speeds = nullptr;
    // The ports of the run, in the order given.
    std::vector<Port> ports;

    // The port's meter answered at `rate`.
    void foundSpeed(const Port& port, int rate);

    int status() const;
    void note(int status);

    // Names the port and why it failed, and keeps the status if it is the worst so far.
    void fail(const Port& port, int status, const QString& why);
    // A failed exchange, its status taken from the fault; `prefix` says which part failed.
    void fail(const Port& port, const meter::LinkError& error, const QString& prefix = {});
    // Whether fail() was called for the port.
    bool failed(const Port& port) const;

private:
    int status_ = 0;
    std::vector<std::size_t> failedPorts_;
};

// The fault in words (link_failure_text.h).
QString errorText(const meter::LinkError& error);

// The head of a port's record, stamped now, when its exchange has ended; `error` empty for one
// that went well.
RecordHead recordHead(const Port& port, std::optional<RecordError> error = std::nullopt);
RecordError recordError(const meter::LinkError& error);

// One command of vendrilctl as the run drives it: once before any port opens, once on each port,
// then once at the end. The ports may be served at once, each on its own thread: onPort keeps
// what it yields by the port's index (PortOrdered) and shows it in finish().
class PortCommand {
public:
    virtual ~PortCommand() = default;

    // A status to end the run with before the settings file, the trace or any port is looked
    // at (bad input, a dry run); nothing to go on.
    virtual std::optional<int> beforePorts() { return std::nullopt; }
    // The settings switch the command off (`why` says which), and no port opens.
    virtual void refused(const QString& why) { (void)why; }
    // A status to end the run with once the journal is open, before any port opens.
    virtual std::optional<int> beforeExchanges() { return std::nullopt; }
    virtual void onPort(const Port& port, PortSession& session) = 0;
    // A port not asked in this round of a run on a schedule, in place of onPort: its record
    // holds `why`. Only the commands that run on a schedule (read, clock) have such ports.
    virtual void skipped(const Port& port, const RecordError& why)
    {
        (void)port;
        (void)why;
    }
    virtual void finish() {}
};

} // namespace ctl
