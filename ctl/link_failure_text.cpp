#include "ctl/link_failure_text.h"

#include "ctl/user_text.h"
#include "platform/port_holder.h"
#include "translation/run_language.h"

namespace ctl {

namespace {

QString where(const meter::PortFailure& failure)
{
    if (failure.port.isEmpty())
        return failure.device;
    return QStringLiteral("%1 (%2)").arg(failure.port, failure.device);
}

// Joining the device's group is the remedy where the platform says that group may use it.
QString permissionHint(const meter::PortFailure& failure)
{
    const QString group = platform::deviceGroupToJoin(failure.device);
    if (group.isEmpty())
        return {};
    return UserText::tr("; the device belongs to the group %1: join it (sudo usermod -aG %1 "
                        "$USER) and log in again")
        .arg(group);
}

QString reason(const meter::PortFailure& failure)
{
    using meter::PortProblem;
    switch (failure.problem) {
    case PortProblem::NotFound:
        return UserText::tr("no such device");
    case PortProblem::PermissionDenied:
        return UserText::tr("permission denied");
    case PortProblem::Busy:
        return failure.holder.isEmpty() ? UserText::tr("another program holds it")
                                        : UserText::tr("held by %1").arg(failure.holder);
    case PortProblem::NotSerial:
        return UserText::tr("the device is not a serial port");
    case PortProblem::BadSettings:
        return UserText::tr("bad line settings \"%1\"").arg(failure.settings);
    case PortProblem::SettingsRefused:
        return UserText::tr("the port refused the line settings %1").arg(failure.settings);
    case PortProblem::Closed:
        return UserText::tr("the port is closed");
    case PortProblem::NotTaken:
        return UserText::tr("the port did not take the bytes");
    case PortProblem::NotDrained:
        return UserText::tr("%1 bytes were left unsent").arg(failure.unsent);
    case PortProblem::Gone:
        return UserText::tr("unplugged, or its driver went away");
    case PortProblem::Other:
    case PortProblem::None:
        break;
    }
    return UserText::tr("the port failed");
}

QString faultName(meter::LinkFault fault)
{
    switch (fault) {
    case meter::LinkFault::PortNotOpened:
        return UserText::tr("the port did not open");
    case meter::LinkFault::PortBusy:
        return UserText::tr("the port is busy");
    case meter::LinkFault::NotSent:
        return UserText::tr("the port did not take the bytes");
    case meter::LinkFault::NoReply:
        return UserText::tr("no reply");
    case meter::LinkFault::ShortReply:
        return UserText::tr("the reply broke off");
    case meter::LinkFault::DeviceGone:
        return UserText::tr("the device vanished");
    }
    return {};
}

} // namespace

QString portFailureText(const meter::PortFailure& failure)
{
    QString text = QStringLiteral("%1: %2").arg(where(failure), reason(failure));
    // The system's own words only where they are in the run's language, and never for a busy
    // port: the system words that as a permission error, which would send the user the wrong way.
    if (!failure.systemError.isEmpty() && failure.problem != meter::PortProblem::Busy &&
        translation::systemTextFitsRun())
        text += QStringLiteral(" (%1)").arg(failure.systemError);
    if (failure.problem == meter::PortProblem::PermissionDenied)
        text += permissionHint(failure);
    return text;
}

QString linkFailureText(const meter::LinkError& error)
{
    const QString fault = faultName(error.fault);
    switch (error.fault) {
    case meter::LinkFault::NoReply:
        // Most often the meter is set to another speed than the one asked for.
        return UserText::tr("%1 (the meter may run at another line speed: vendrilctl probe finds "
                            "it)")
            .arg(fault);
    case meter::LinkFault::ShortReply:
        return UserText::tr("%1: %2 of %3 bytes came")
            .arg(fault)
            .arg(error.received)
            .arg(error.expected);
    case meter::LinkFault::PortNotOpened:
    case meter::LinkFault::PortBusy:
    case meter::LinkFault::NotSent:
    case meter::LinkFault::DeviceGone:
        break;
    }
    if (error.port.problem != meter::PortProblem::None)
        return QStringLiteral("%1: %2").arg(fault, portFailureText(error.port));
    // A failure found before the port was asked, worded already by whoever found it.
    return error.detail.isEmpty() ? fault : QStringLiteral("%1: %2").arg(fault, error.detail);
}

} // namespace ctl
