#include "platform_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

QString overrideRoot;

} // namespace

QString dataRoot()
{
    if (!overrideRoot.isEmpty())
        return overrideRoot;
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/vendril");
}

QString configRoot()
{
    if (!overrideRoot.isEmpty())
        return overrideRoot + QStringLiteral("/config");
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vendril");
}

void setDataRootOverride(const QString& folder)
{
    overrideRoot = folder;
}

QString localPath(const QString& windowsPath)
{
#ifdef Q_OS_WIN
    return windowsPath;
#else
    QString rest = windowsPath;
    if (rest.size() >= 2 && rest.at(1) == QLatin1Char(':'))
        rest = rest.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return dataRoot() + QStringLiteral("/drive_c/") + rest.toLower();
#endif
}

QString relativeLocalPath(const QString& windowsPath)
{
    QString path = windowsPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) ||
        (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return {};
    path = QDir::cleanPath(path);
    if (path == QLatin1String("..") || path.startsWith(QLatin1String("../")) ||
        path == QLatin1String("."))
        return {};
    return path;
}

bool makeParentFolders(const QString& localFile)
{
    return QDir().mkpath(QFileInfo(localFile).absolutePath());
}

QString dosDevicesFolder()
{
    return dataRoot() + QStringLiteral("/dosdevices");
}

QString serialDeviceName(int n)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(n);
#else
    const QFileInfo link(dosDevicesFolder() + QStringLiteral("/com%1").arg(n));
    if (link.isSymLink())
        return link.symLinkTarget();
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
#endif
}

bool standardErrorIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(2) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

} // namespace platform
