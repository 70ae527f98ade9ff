#include "ctl/run_context.h"

#include "ctl/exit_status.h"

#include <algorithm>

namespace ctl {

namespace {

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

} // namespace

QString errorText(const meter::LinkError& error)
{
    return QStringLiteral("%1: %2").arg(faultName(error.fault), meter::linkErrorText(error));
}

void RunContext::note(int status)
{
    status_ = std::max(status_, status);
}

void RunContext::fail(const Port& port, int status, const QString& why)
{
    note(status);
    err << "vendrilctl: " << port.name << ": "
        << QString(why).replace(QLatin1Char('\n'), QStringLiteral(": ")) << '\n';
}

void RunContext::fail(const Port& port, const meter::LinkError& error, const QString& prefix)
{
    fail(port, exitStatusOf(error.fault), prefix + errorText(error));
}

} // namespace ctl
