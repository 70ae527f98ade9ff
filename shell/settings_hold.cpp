#include "shell/settings_hold.h"

#include "platform/platform_paths.h"
#include "shell/settings_file.h"

namespace shell {

SettingsHold::SettingsHold(int syst)
    : path_(settingsFilePath(syst) + QStringLiteral(".lock")), lock_(path_)
{
    // The operator program holds the file for hours; only a holder that died leaves it free.
    lock_.setStaleLockTime(0);
}

bool SettingsHold::take(std::chrono::milliseconds wait)
{
    if (lock_.isLocked())
        return true;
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
