/*
 * Keeps a registry as a flat list of keys and converts it to and from `.reg` text. Parsing feeds
 * each section and value through ensureKey and setValue, the same calls that registration uses, so
 * duplicates merge by the same rules in both cases. Lookups go through find, which ignores case
 * and trailing backslashes. Loading and saving wrap parse and serialize with file checks, and the
 * two lookup functions at the end follow a ProgID to its CLSID and a CLSID to its library.
 */
#include "tenbrace/registry.h"

#include "platform/file_kind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tenbrace::registry {

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kHive = QStringLiteral("HKEY_CLASSES_ROOT");

// Escapes just the backslash and the quote, which readQuoted undoes: C:\a is written as "C:\\a".
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

// Reads a quoted string starting at `pos` (which holds the opening quote); on success `pos`
// is just behind the closing quote.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        // Whatever follows a backslash is taken as it stands, so an escaped quote does not end the
        // string. A backslash at the end of the line has nothing to escape and fails.
        if (c == u'\\') {
            if (++pos >= line.size())
                return std::nullopt;
            out += line[pos];
        } else if (c == u'"') {
            ++pos;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

// Makes "CLSID\" and "CLSID" the same key. Stored paths pass through here too, so comparisons need
// to normalise only the path asked for.
QString normalisedPath(const QString& keyPath)
{
    QString p = keyPath;
    while (p.endsWith(u'\\'))
        p.chop(1);
    return p;
}

} // namespace

// Reads line by line, with `current` as the key that receives values. The first bad line ends the
// parse with no partial result. Comment lines are skipped and not stored, so loading and saving a
// file drops them.
std::optional<Registry> Registry::parse(const QString& fileText, QString* error)
{
    auto fail = [error](int lineNumber, const QString& why) -> std::optional<Registry> {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
        return std::nullopt;
    };
    QString text = fileText;
    // The mark would otherwise become part of the first line and make the header comparison fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    Registry reg;
    RegistryKey* current = nullptr;
    bool headerSeen = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const int lineNumber = i + 1;
        if (!headerSeen) {
            if (line.trimmed().isEmpty())
                continue;
            if (line.trimmed() != kHeader)
                return fail(lineNumber, QStringLiteral("not a registry file"));
            headerSeen = true;
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[')) {
            if (!trimmed.endsWith(u']'))
                return fail(lineNumber, QStringLiteral("unterminated key"));
            const QString full = trimmed.mid(1, trimmed.size() - 2);
            if (full.startsWith(u'-'))
                return fail(lineNumber, QStringLiteral("key deletions are not kept in the file"));
            if (full.compare(kHive, Qt::CaseInsensitive) == 0) {
                // A section naming the hive alone is kept as the key with the empty path, which
                // serialize writes back as the bare hive.
                reg.ensureKey(QString());
            } else if (full.startsWith(kHive + u'\\', Qt::CaseInsensitive)) {
                const QString path = normalisedPath(full.mid(kHive.size() + 1));
                if (path.isEmpty())
                    return fail(lineNumber, QStringLiteral("empty key path"));
                reg.ensureKey(path);
                // ensureKey may grow m_keys and move its elements, so the pointer is looked up
                // afresh for each section. A repeated section finds the first one and adds to it.
                current = reg.find(path);
                continue;
            } else {
                return fail(lineNumber, QStringLiteral("key outside HKEY_CLASSES_ROOT"));
            }
            current = reg.find(QString());
            continue;
        }
        if (!current)
            return fail(lineNumber, QStringLiteral("value outside a key"));
        qsizetype pos = 0;
        QString name;
        if (trimmed.startsWith(u'@')) {
            pos = 1;
        } else {
            std::optional<QString> quotedName = readQuoted(trimmed, pos);
            if (!quotedName)
                return fail(lineNumber, QStringLiteral("malformed value name"));
            name = *quotedName;
        }
        // The '=' must follow the name directly: "a"="b" is accepted, "a" = "b" is not.
        if (pos >= trimmed.size() || trimmed[pos] != u'=')
            return fail(lineNumber, QStringLiteral("missing '='"));
        ++pos;
        std::optional<QString> value = readQuoted(trimmed, pos);
        // The closing quote must be the last character, so text behind the value is refused, as is
        // an unquoted form such as dword:00000001.
        if (!value || pos != trimmed.size())
            return fail(lineNumber, QStringLiteral("only string values are supported"));
        // The key already exists, so setValue adds no element to m_keys and the reference to
        // current->path holds during the call.
        reg.setValue(current->path, name, *value);
        current = reg.find(current->path);
    }
    return reg;
}

// Writes keys and values in stored order. A key without values still gets its section line, which
// is how marker keys survive a save and a load.
QString Registry::serialize() const
{
    QString out = kHeader + u'\n';
    for (const RegistryKey& key : m_keys) {
        out += u'\n';
        out +=
            u'[' + (key.path.isEmpty() ? kHive : kHive + u'\\' + key.path) + QStringLiteral("]\n");
        for (const auto& [name, value] : key.values) {
            out += name.isEmpty() ? QStringLiteral("@") : escaped(name);
            out += u'=' + escaped(value) + u'\n';
        }
    }
    return out;
}

// The pointer is good only until m_keys gains or loses an element; look the key up again after
// ensureKey, setValue or removeTree.
RegistryKey* Registry::find(const QString& keyPath)
{
    const QString path = normalisedPath(keyPath);
    for (RegistryKey& key : m_keys) {
        if (key.path.compare(path, Qt::CaseInsensitive) == 0)
            return &key;
    }
    return nullptr;
}

const RegistryKey* Registry::find(const QString& keyPath) const
{
    return const_cast<Registry*>(this)->find(keyPath);
}

void Registry::ensureKey(const QString& keyPath)
{
    if (!find(keyPath))
        m_keys.push_back(RegistryKey{normalisedPath(keyPath), {}});
}

// Replacing a value keeps its place and the first spelling of its name; a new name goes to the
// end. The ensureKey call guarantees that find succeeds.
void Registry::setValue(const QString& keyPath, const QString& name, const QString& value)
{
    ensureKey(keyPath);
    RegistryKey* key = find(keyPath);
    for (auto& [existingName, existingValue] : key->values) {
        if (existingName.compare(name, Qt::CaseInsensitive) == 0) {
            existingValue = value;
            return;
        }
    }
    key->values.emplace_back(name, value);
}

// A missing key and a missing value both give nullopt, while a stored empty string comes back as
// an empty string.
std::optional<QString> Registry::value(const QString& keyPath, const QString& name) const
{
    const RegistryKey* key = find(keyPath);
    if (!key)
        return std::nullopt;
    for (const auto& [existingName, existingValue] : key->values) {
        if (existingName.compare(name, Qt::CaseInsensitive) == 0)
            return existingValue;
    }
    return std::nullopt;
}

bool Registry::hasKey(const QString& keyPath) const
{
    if (find(keyPath))
        return true;
    // A key may exist only as the parent of stored keys.
    const QString prefix = normalisedPath(keyPath) + u'\\';
    // With only "CLSID\{A}\InprocServer32" stored, "CLSID" and "CLSID\{A}" count as existing
    // although value() finds nothing in them. The backslash in the prefix keeps "CLS" from
    // matching.
    for (const RegistryKey& key : m_keys) {
        if (key.path.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void Registry::removeTree(const QString& keyPath)
{
    const QString path = normalisedPath(keyPath);
    // The trailing backslash limits the match to real children: removing "Tenbrace.Anchorel" takes
    // "Tenbrace.Anchorel\CLSID" but leaves "Tenbrace.Anchorel2".
    const QString prefix = path + u'\\';
    std::erase_if(m_keys, [&](const RegistryKey& key) {
        return key.path.compare(path, Qt::CaseInsensitive) == 0 ||
               key.path.startsWith(prefix, Qt::CaseInsensitive);
    });
}

QString registryFilePath()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/tenbrace/registry.reg");
}

std::optional<Registry> loadRegistry(const QString& filePath, QString* error)
{
    QFile file(filePath);
    if (!file.exists())
        return Registry{};
    // A pipe would block the read; a device or a folder is no registry.
    if (const QString refusal = platform::notRegularFileRefusal(filePath); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = filePath + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    QString parseError;
    std::optional<Registry> reg = Registry::parse(QString::fromUtf8(file.readAll()), &parseError);
    if (!reg && error)
        *error = filePath + QStringLiteral(": ") + parseError;
    return reg;
}

bool saveRegistry(const Registry& registry, const QString& filePath, QString* error)
{
    auto fail = [error, &filePath](const QString& why) {
        if (error)
            *error = filePath + QStringLiteral(": ") + why;
        return false;
    };
    // The saved file replaces what the name leads to: through a link to /dev/null, the device.
    if (const QString refusal = platform::notRegularFileRefusal(filePath); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
        return fail(QStringLiteral("cannot create the folder"));
    // Writes go to a temporary file until commit renames it over the old one, so each earlier
    // return leaves the old file in place.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QByteArray bytes = registry.serialize().toUtf8();
    if (file.write(bytes) != bytes.size())
        return fail(file.errorString());
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

// An empty stored CLSID is treated like a missing one, so a result is never an empty string.
std::optional<QString> clsidForProgId(const Registry& registry, const QString& progId)
{
    if (progId.isEmpty())
        return std::nullopt;
    std::optional<QString> clsid = registry.value(progId + QStringLiteral("\\CLSID"));
    if (!clsid || clsid->isEmpty())
        return std::nullopt;
    return clsid;
}

// The clsid text must include its braces, as it becomes part of the key path; its case does not
// matter.
std::optional<QString> inprocServerPath(const Registry& registry, const QString& clsid)
{
    if (clsid.isEmpty())
        return std::nullopt;
    std::optional<QString> path =
        registry.value(QStringLiteral("CLSID\\") + clsid + QStringLiteral("\\InprocServer32"));
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

} // namespace tenbrace::registry
