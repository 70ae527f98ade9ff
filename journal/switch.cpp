/*
 * Keeps the journal's on/off state as the presence of a marker file, so it outlasts the process.
 * Switching off creates the file, switching on removes it, and nothing here reads its text back.
 * Both return an empty string on success.
 */
#include "journal/switch.h"

#include "platform/file_kind.h"
#include "platform/platform_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace journal {

namespace {

QString switchFile(const QString& journalPath)
{
    // Only the folder counts: /a/x.sqlite and /a/y.sqlite share /a/journal.off.
    return QFileInfo(journalPath).absolutePath() + QStringLiteral("/journal.off");
}

} // namespace

QString defaultPath()
{
    return platform::dataRoot() + QStringLiteral("/journal.sqlite");
}

bool isSwitchedOff(const QString& journalPath)
{
    return QFileInfo::exists(switchFile(journalPath));
}

QString switchOff(const QString& journalPath)
{
    const QString path = switchFile(journalPath);
    if (QFileInfo::exists(path))
        return {};
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder %1").arg(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
    file.write("The operation journal is switched off: vendril and vendrilctl record nothing "
               "while this file exists. `vendrilctl journal --on` removes it.\n");
    // QSaveFile puts the file in place only here, and an earlier failed write makes this fail too,
    // so write() goes unchecked.
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

QString switchOn(const QString& journalPath)
{
    const QString path = switchFile(journalPath);
    if (const QString refusal = platform::notRegularFileRefusal(path); !refusal.isEmpty())
        return refusal;
    QFile file(path);
    // A missing file means already on, which counts as success.
    if (file.exists() && !file.remove())
        return QStringLiteral("cannot remove %1: %2").arg(path, file.errorString());
    return {};
}

} // namespace journal
