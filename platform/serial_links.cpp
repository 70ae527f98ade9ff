#include "serial_links.h"

#include "platform_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace platform {

std::vector<ComLink> comLinks()
{
    std::vector<ComLink> links;
#ifndef Q_OS_WIN
    static const QRegularExpression comName(QStringLiteral("^com([1-9][0-9]{0,2})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QDir folder(dosDevicesFolder());
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = comName.match(entry.fileName());
        if (!match.hasMatch() || !entry.isSymLink())
            continue;
        // exists() follows the link: false for one whose device is gone.
        links.push_back({match.captured(1).toInt(), entry.symLinkTarget(), entry.exists()});
    }
    std::sort(links.begin(), links.end(),
              [](const ComLink& a, const ComLink& b) { return a.number < b.number; });
#endif
    return links;
}

QString serialByIdName(const QString& device)
{
#ifdef Q_OS_WIN
    Q_UNUSED(device);
    return {};
#else
    const QString wanted = QFileInfo(device).canonicalFilePath();
    if (wanted.isEmpty())
        return {};
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& entry :
         byId.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.canonicalFilePath() == wanted)
            return entry.absoluteFilePath();
    }
    return {};
#endif
}

bool sameDevice(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
#endif
}

} // namespace platform
