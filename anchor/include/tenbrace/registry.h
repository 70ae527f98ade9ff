// The registry of in-process classes on this platform: a text file in the `.reg` export format
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32]
//   @="/usr/lib/libtenbrace.so"
//   "ThreadingModel"="Apartment"
//
// kept at ${XDG_DATA_HOME:-$HOME/.local/share}/tenbrace/registry.reg. Key paths here are
// written without the hive (e.g. "CLSID\\{...}"): every key lives under HKEY_CLASSES_ROOT.
// Only string values are kept. Key paths and value names compare without regard to ASCII case.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tenbrace::registry {

struct RegistryKey {
    QString path; // without the hive, e.g. "CLSID\\{...}\\InprocServer32"
    // In file order; the name "" is the key's default value (written @=).
    std::vector<std::pair<QString, QString>> values;
};

// The keys of one registry file, in file order; a key appears once.
class Registry {
public:
    // Parses the text of a file (UTF-8, a UTF-8 byte order mark allowed). A file that does not
    // start with the header line, a section outside HKEY_CLASSES_ROOT, a malformed line or a
    // value outside a section gives nullopt and a message naming the line in *error.
    static std::optional<Registry> parse(const QString& text, QString* error);
    // The file text: the header, then each key as a section with its values.
    QString serialize() const;

    // Sets a value, creating the key (not its parents, which stay implicit) when missing.
    void setValue(const QString& keyPath, const QString& name, const QString& value);
    // Creates an empty key when missing (e.g. a `Control` marker key).
    void ensureKey(const QString& keyPath);
    std::optional<QString> value(const QString& keyPath, const QString& name = QString()) const;
    bool hasKey(const QString& keyPath) const;
    // Removes the key and every key below it; other keys stay as they are.
    void removeTree(const QString& keyPath);
    const std::vector<RegistryKey>& keys() const { return m_keys; }

private:
    RegistryKey* find(const QString& keyPath);
    const RegistryKey* find(const QString& keyPath) const;
    std::vector<RegistryKey> m_keys;
};

// ${XDG_DATA_HOME:-$HOME/.local/share}/tenbrace/registry.reg
QString registryFilePath();

// Reads the registry file. A missing file is an empty registry; an unreadable or malformed one,
// or a name that leads to no regular file (a pipe is never opened), gives nullopt and a message
// in *error.
std::optional<Registry> loadRegistry(const QString& filePath, QString* error);
// Replaces the file at once (temporary file + rename), creating its folder when missing; on
// failure the old file is left as it was and *error says why. A name that leads to a device, a
// pipe, a socket or a folder is refused and left as it is.
bool saveRegistry(const Registry& registry, const QString& filePath, QString* error);

// "Tenbrace.Anchorel" -> its CLSID text "{...}" (the ProgID key's `CLSID` default value).
std::optional<QString> clsidForProgId(const Registry& registry, const QString& progId);
// CLSID text -> the library path (the `InprocServer32` default value).
std::optional<QString> inprocServerPath(const Registry& registry, const QString& clsid);

} // namespace tenbrace::registry
