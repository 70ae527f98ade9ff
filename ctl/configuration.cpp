#include "ctl/configuration.h"

#include "ctl/user_text.h"
#include "platform/file_kind.h"
#include "platform/platform_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace ctl {

namespace {

// Its own lines are short: the cap keeps a wrong file from filling memory.
constexpr qint64 kLargestFile = 64 * 1024;

} // namespace

QString configurationPath()
{
    return platform::dataRoot() + QStringLiteral("/vendrilctl.conf");
}

std::optional<JournalMode> journalModeOf(const QString& text)
{
    const QString mode = text.trimmed().toLower();
    if (mode == QLatin1String("best-effort"))
        return JournalMode::BestEffort;
    if (mode == QLatin1String("required"))
        return JournalMode::Required;
    return std::nullopt;
}

std::variant<Configuration, QString> loadConfiguration(const QString& path)
{
    Configuration configuration;
    // A FIFO would block the run, and a device is nobody's configuration.
    if (const QString refusal = platform::notRegularFileRefusal(path); !refusal.isEmpty())
        return refusal;
    if (!QFileInfo::exists(path))
        return configuration;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return UserText::tr("%1: cannot be read%2")
            .arg(path, systemReason(QStringLiteral(" (%1)").arg(file.errorString()), {}));
    const QStringList lines = QString::fromUtf8(file.read(kLargestFile)).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return UserText::tr("%1: «%2» is not «name = value»").arg(where, line);
        const QString name = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (name != QLatin1String("journal"))
            return UserText::tr("%1: unknown setting «%2» (the settings are: journal)")
                .arg(where, name);
        configuration.journal = journalModeOf(value);
        if (!configuration.journal)
            return UserText::tr("%1: journal «%2»: the modes are best-effort and required")
                .arg(where, value);
    }
    return configuration;
}

} // namespace ctl
