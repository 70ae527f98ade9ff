#include "platform/port_holder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>

#ifndef Q_OS_WIN
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {

namespace {

#ifdef Q_OS_LINUX
QString processName(const QString& pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readLine().trimmed());
}

QString describe(const QString& pid)
{
    const QString name = processName(pid);
    return name.isEmpty() ? QStringLiteral("pid %1").arg(pid)
                          : QStringLiteral("%1 (pid %2)").arg(name, pid);
}

// The processes with the device among their open files, all of them: a simulator keeps its
// terminal's device open beside the program that holds it. Only the user's own processes are
// visible to a user who is not root.
QString openedBy(const QString& device)
{
    const QDir proc(QStringLiteral("/proc"));
    QStringList holders;
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toInt(&number);
        if (!number)
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        const QStringList entries = fds.entryList(QDir::System | QDir::NoDotAndDotDot);
        if (std::any_of(entries.begin(), entries.end(), [&](const QString& fd) {
                return QFile::symLinkTarget(fds.filePath(fd)) == device;
            }))
            holders.append(describe(pid));
    }
    return holders.join(QStringLiteral(", "));
}

// Serial programs (Qt's among them) leave a lock file holding their pid in the first lock
// folder they may write to, named after the path they opened: LCK..ttyUSB0 for /dev/ttyUSB0,
// LCK.._tmp_m1 for /tmp/m1. A link and its device may each have been opened.
QString lockedBy(const QStringList& paths)
{
    for (const QString& folder : {QStringLiteral("/var/lock"), QStringLiteral("/run/lock"),
                                  QStringLiteral("/var/spool/locks"), QDir::tempPath()}) {
        for (const QString& path : paths) {
            QString name = path.startsWith(QLatin1String("/dev/")) ? path.mid(5) : path;
            QFile lock(folder + QStringLiteral("/LCK..") +
                       name.replace(QLatin1Char('/'), QLatin1Char('_')));
            if (!lock.open(QIODevice::ReadOnly))
                continue;
            const QString pid = QString::fromLatin1(lock.readLine(64).trimmed());
            bool number = false;
            if (pid.toInt(&number) > 0 && number &&
                QFileInfo::exists(QStringLiteral("/proc/") + pid))
                return describe(pid);
        }
    }
    return {};
}
#endif

} // namespace

QString serialPortHolder(const QString& device)
{
#ifdef Q_OS_LINUX
    const QString canonical = QFileInfo(device).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    // The lock file names the one program that took the port; open files may name more.
    if (QString holder = lockedBy({QFileInfo(device).absoluteFilePath(), canonical});
        !holder.isEmpty())
        return holder;
    return openedBy(canonical);
#else
    Q_UNUSED(device);
    return {};
#endif
}

bool deviceAccessDenied(const QString& device)
{
#ifdef Q_OS_WIN
    Q_UNUSED(device);
    return false;
#else
    const QByteArray path = QFile::encodeName(device);
    return ::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES;
#endif
}

QString deviceGroupToJoin(const QString& device)
{
    if (runsAsAdministrator())
        return {};
    const QFileInfo info(device);
    const QString group = info.group();
    const auto groupAccess = QFile::ReadGroup | QFile::WriteGroup;
    if (group.isEmpty() || group == QLatin1String("root") ||
        (info.permissions() & groupAccess) != groupAccess)
        return {};
    return group;
}

bool runsAsAdministrator()
{
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}

} // namespace platform
