#include "shell/settings/settings_hold.h"

#include "platform/file_kind.h"
#include "platform/platform_paths.h"
#include "shell/settings/settings_file.h"

namespace shell {

namespace {

QString holdPath(int syst)
{
    return settingsFilePath(syst) + QStringLiteral(".lock");
}

} // namespace

QString settingsFileRefusal(int syst)
{
    const QString file = platform::notRegularFileRefusal(settingsFilePath(syst));
    return file.isEmpty() ? platform::notRegularFileRefusal(holdPath(syst)) : file;
}

SettingsHold::SettingsHold(int syst) : path_(holdPath(syst)), lock_(path_)
{
    // The operator program holds the file for hours; only a holder that died leaves it free.
    lock_.setStaleLockTime(0);
}

bool SettingsHold::take(std::chrono::milliseconds wait)
{
    if (lock_.isLocked())
        return true;
    // A claim held by another is read, and one left by the dead removed: a pipe would block the
    // read, and a link to a device is no claim of anyone's.
    if (!platform::notRegularFileRefusal(path_).isEmpty())
        return false;
    if (!platform::makeParentFolders(path_))
        return false;
    return lock_.tryLock(static_cast<int>(wait.count()));
}

QString SettingsHold::holder() const
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock_.getLockInfo(&pid, &host, &program))
        return {};
    return program.isEmpty() ? QStringLiteral("process %1").arg(pid)
                             : QStringLiteral("process %1 (%2)").arg(pid).arg(program);
}

} // namespace shell
