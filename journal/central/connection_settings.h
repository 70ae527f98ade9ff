#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <variant>
#include <vector>

// Where the central store is: journal.conf, lines of "name = value" naming a libpq connection
// (host, port, dbname, user, sslmode and the certificates' files, or a service of
// pg_service.conf). The password is never here: libpq reads it from ~/.pgpass or the service
// file, so that it appears on no command line, in no configuration and in no output.
namespace journal::central {

// The settings in the order the file gives them, each name at most once.
struct ConnectionSettings {
    std::vector<std::pair<QString, QString>> values;
    QString value(const QString& name) const;
};

enum class SettingsFault {
    NotNameValue,  // a line without "="
    UnknownName,   // a name libpq takes that is not offered here, or none at all
    Password,      // a password, which belongs in ~/.pgpass
    Repeated,      // a name given twice
    BadValue,      // a value with a control character or ";", or an empty one
    BadPort,       // a port that is no number of 1..65535
    BadSslMode,    // an sslmode libpq does not know
    NoDestination, // neither host nor service
    NotText,       // bytes that are not UTF-8 text, or a file too large for one
};

struct SettingsError {
    SettingsFault fault;
    int line = 0; // 1 for the first; 0 for the file as a whole
    // The name at fault, where it is one of ours or plain letters; never a value, which may be
    // a secret written in the wrong place.
    QString name;
};

// The names the file takes, in the order the help lists them.
const std::vector<QString>& settingNames();

// A file's settings, or what is wrong with it and on which line. Pure: bytes in, values out.
std::variant<ConnectionSettings, SettingsError> parseSettings(const QByteArray& bytes);

// The settings as a libpq connection string, each value quoted as libpq reads one, so that no
// value can add a setting of its own.
QString connectionString(const ConnectionSettings& settings);

// ${XDG_CONFIG_HOME:-~/.config}/vendril/journal.conf
QString settingsPath();

} // namespace journal::central
