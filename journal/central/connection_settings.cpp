#include "journal/central/connection_settings.h"

#include <QStandardPaths>
#include <QStringConverter>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace journal::central {

namespace {

// Its lines are short: the cap keeps a wrong file from filling memory.
constexpr qsizetype kLargestFile = 64 * 1024;

bool isSslMode(const QString& value)
{
    static const QStringList modes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                      QStringLiteral("prefer"),    QStringLiteral("require"),
                                      QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes.contains(value);
}

// A character that would end the value, or the line, before libpq or Qt's driver sees it; Qt
// turns ";" of its connection options into a separator.
bool takesValue(const QString& value)
{
    return !value.isEmpty() && std::none_of(value.begin(), value.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char(';');
    });
}

std::optional<SettingsFault> faultOfValue(const QString& name, const QString& value)
{
    if (!takesValue(value))
        return SettingsFault::BadValue;
    if (name == QLatin1String("port")) {
        bool isNumber = false;
        const int port = value.toInt(&isNumber);
        if (!isNumber || port < 1 || port > 65535 ||
            std::any_of(value.begin(), value.end(), [](QChar c) { return !c.isDigit(); }))
            return SettingsFault::BadPort;
    }
    if (name == QLatin1String("sslmode") && !isSslMode(value))
        return SettingsFault::BadSslMode;
    return std::nullopt;
}

// A name as it may be shown: a hostile file's bytes (a terminal's escapes) are not.
QString plainName(const QString& name)
{
    const bool plain = name.size() <= 40 && std::all_of(name.begin(), name.end(), [](QChar c) {
                           return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                  (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                  c == QLatin1Char('_');
                       });
    return plain ? name : QString();
}

QString quoted(const QString& value)
{
    QString text = value;
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

QString ConnectionSettings::value(const QString& name) const
{
    for (const auto& [key, value] : values)
        if (key == name)
            return value;
    return {};
}

const std::vector<QString>& settingNames()
{
    static const std::vector<QString> names = {
        QStringLiteral("host"),           QStringLiteral("port"),    QStringLiteral("dbname"),
        QStringLiteral("user"),           QStringLiteral("sslmode"), QStringLiteral("sslrootcert"),
        QStringLiteral("sslcert"),        QStringLiteral("sslkey"),  QStringLiteral("service"),
        QStringLiteral("connect_timeout")};
    return names;
}

std::variant<ConnectionSettings, SettingsError> parseSettings(const QByteArray& bytes)
{
    if (bytes.size() > kLargestFile)
        return SettingsError{SettingsFault::NotText, 0, {}};
    QStringDecoder decode(QStringConverter::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError() || text.contains(QChar(0)))
        return SettingsError{SettingsFault::NotText, 0, {}};
    ConnectionSettings settings;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int number = int(i + 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return SettingsError{SettingsFault::NotNameValue, number, {}};
        const QString name = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (name == QLatin1String("password") || name == QLatin1String("passfile"))
            return SettingsError{SettingsFault::Password, number, name};
        const auto& names = settingNames();
        if (std::find(names.begin(), names.end(), name) == names.end())
            return SettingsError{SettingsFault::UnknownName, number, plainName(name)};
        if (!settings.value(name).isNull())
            return SettingsError{SettingsFault::Repeated, number, name};
        if (const auto fault = faultOfValue(name, value))
            return SettingsError{*fault, number, name};
        settings.values.emplace_back(name, value);
    }
    if (settings.value(QStringLiteral("host")).isNull() &&
        settings.value(QStringLiteral("service")).isNull())
        return SettingsError{SettingsFault::NoDestination, 0, {}};
    return settings;
}

QString connectionString(const ConnectionSettings& settings)
{
    QStringList parts;
    for (const auto& [name, value] : settings.values)
        parts.append(name + QLatin1Char('=') + quoted(value));
    return parts.join(QLatin1Char(' '));
}

QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vendril/journal.conf");
}

} // namespace journal::central
