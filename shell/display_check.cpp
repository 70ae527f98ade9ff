#include "display_check.h"

#include <QtGlobal>

namespace shell {

bool displayAvailable()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

QString noDisplayMessage(const QString& program)
{
    return QStringLiteral("%1: no display available (DISPLAY and WAYLAND_DISPLAY are unset); "
                          "run it on a desktop or under a virtual display: xvfb-run %1")
        .arg(program);
}

} // namespace shell
