#include "ctl/run_context.h"

#include "ctl/exit_status.h"
#include "ctl/link_failure_text.h"
#include "ctl/port_fleet.h"
#include "ctl/speed_cache.h"
#include "platform/platform_paths.h"

#include <QDateTime>

#include <algorithm>

namespace ctl {

QString errorText(const meter::LinkError& error)
{
    return linkFailureText(error);
}

RecordHead recordHead(const Port& port, std::optional<RecordError> error)
{
    RecordHead head;
    head.port = port.name;
    head.meter = port.meter;
    head.device = port.device.isEmpty() ? platform::serialDeviceName(port.com) : port.device;
    head.time = QDateTime::currentDateTime();
    head.error = std::move(error);
    return head;
}

RecordError recordError(const meter::LinkError& error)
{
    return {meter::outcomeOf(error.fault), errorText(error)};
}

int RunContext::status() const
{
    const std::lock_guard guard(outputLock());
    return status_;
}

void RunContext::note(int status)
{
    const std::lock_guard guard(outputLock());
    status_ = std::max(status_, status);
}

void RunContext::fail(const Port& port, int status, const QString& why)
{
    // note() takes outputLock() and releases it before the guard below takes it again, so the two
    // do not nest.
    note(status);
    const std::lock_guard guard(outputLock());
    failedPorts_.push_back(port.index);
    // A reason of several lines is joined with ": ", so that one failure stays one line.
    err << "vendrilctl: " << port.name << ": "
        << QString(why).replace(QLatin1Char('\n'), QStringLiteral(": ")) << '\n';
    err.flush();
}

void RunContext::foundSpeed(const Port& port, int rate)
{
    if (speeds)
        speeds->note(port.name, rate);
}

bool RunContext::failed(const Port& port) const
{
    const std::lock_guard guard(outputLock());
    return std::find(failedPorts_.begin(), failedPorts_.end(), port.index) != failedPorts_.end();
}

void RunContext::fail(const Port& port, const meter::LinkError& error, const QString& prefix)
{
    fail(port, exitStatusOf(error.fault), prefix + errorText(error));
}

} // namespace ctl
