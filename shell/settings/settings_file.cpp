#include "shell/settings/settings_file.h"

#include "platform/file_kind.h"
#include "platform/platform_paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <algorithm>

namespace shell {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// A sound file is a few dozen bytes; reading stops here so that a huge or endless file
// cannot exhaust memory. Whatever lies beyond reads as missing.
constexpr qint64 kMaxFileBytes = 1 << 20;

constexpr std::array<char, 7> kDefaultSettingsFields = {2, 2, 2, 2, 1, 2, 2};

// Lines split at CR LF; the bytes after the last CR LF form the last line, possibly empty.
QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf(kLineEnd, start);
        if (end < 0) {
            lines.append(bytes.mid(start));
            return lines;
        }
        lines.append(bytes.mid(start, end - start));
        start = end + kLineEnd.size();
    }
}

void appendHeader(QByteArray& out, const std::array<char, HeaderFieldCount>& header)
{
    out.append(header.data(), header.size());
    out.append(kLineEnd);
}

// Scrambles one credential into its text line and its remainder-bit line.
void appendScrambled(QByteArray& out, Scrambler& scrambler, const QByteArray& text,
                     bool endLastLine)
{
    scrambler.word1 = text;
    out.append(scrambler.coder());
    out.append(kLineEnd);
    out.append(scrambler.Ostatky);
    if (endLastLine)
        out.append(kLineEnd);
}

// Something other than a regular file stands at path (after following links): a pipe, a
// device, a socket or a folder. Opening a pipe for reading blocks until someone writes to it,
// so such a path is never opened; and it is never replaced, as it is not the program's file.
bool isForeignFile(const QString& path)
{
    return !platform::notRegularFileRefusal(path).isEmpty();
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    if (isForeignFile(path) || !platform::makeParentFolders(path))
        return false;
    // Unbuffered, so that a short write (a full disk) shows in write()'s count: a buffered
    // QSaveFile can lose that error on its final flush and rename a truncated file into place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool canOpenForReading(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

RandomSource::~RandomSource() = default;

ClockRandomSource::ClockRandomSource()
    : generator_(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()))
{}

double ClockRandomSource::next()
{
    return generator_.generateDouble();
}

void drawKeys(Scrambler& scrambler, RandomSource& random)
{
    // The clamp keeps a source that strays outside [0, 1) from producing a key that does not
    // fit its header byte.
    const auto draw = [&random] { return std::clamp(int(225 * random.next()) + 31, 31, 255); };
    scrambler.rgb1 = draw();
    scrambler.rgb2 = draw();
    scrambler.rgb3 = draw();
    scrambler.rgb4 = draw();
}

int prepareStartup(Scrambler& scrambler, RandomSource& random)
{
    drawKeys(scrambler, random);
    const int syst = settingsLayout();
    if (syst == 1 && !canOpenForReading(settingsFilePath(syst)))
        createDefaultSettingsFile(syst, scrambler);
    return syst;
}

int settingsLayout()
{
    return canOpenForReading(platform::localPath(QStringLiteral("c:\\windows\\win.ini"))) ? 1 : 2;
}

QString settingsFilePath(int syst)
{
    return platform::localPath(syst == 2 ? QStringLiteral("c:\\winnt\\system32\\prjsys.txt")
                                         : QStringLiteral("c:\\windows\\system\\prjsys.txt"));
}

Settings readSettings(int syst, Scrambler& scrambler)
{
    const QString path = settingsFilePath(syst);
    if (!QFileInfo::exists(path))
        createDefaultSettingsFile(syst, scrambler);
    if (auto settings = readExistingSettings(syst, scrambler))
        return *settings;
    return parseSettings({}, scrambler);
}

std::optional<Settings> readExistingSettings(int syst, Scrambler& scrambler)
{
    const QString path = settingsFilePath(syst);
    QFile file(path);
    if (isForeignFile(path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseSettings(file.read(kMaxFileBytes), scrambler);
}

bool createDefaultSettingsFile(int syst, Scrambler& scrambler)
{
    return writeWhole(settingsFilePath(syst), newFileBytes(scrambler));
}

bool writeSettings(int syst, const Settings& settings, Scrambler& scrambler)
{
    return writeWhole(settingsFilePath(syst), rewrittenFileBytes(settings, scrambler));
}

QString settingsNotSavedText()
{
    return QStringLiteral("Не удалось сохранить настройки программы.");
}

QString settingsRefusedText(const QString& refusal)
{
    return QStringLiteral("Настройки программы не будут сохранены:\n%1").arg(refusal);
}

std::array<char, HeaderFieldCount> defaultHeader(const Scrambler& scrambler)
{
    std::array<char, HeaderFieldCount> header{};
    std::copy(kDefaultSettingsFields.begin(), kDefaultSettingsFields.end(), header.begin());
    header[Key1Field] = static_cast<char>(scrambler.rgb1);
    header[Key2Field] = static_cast<char>(scrambler.rgb2);
    header[Key3Field] = static_cast<char>(scrambler.rgb3);
    header[Key4Field] = static_cast<char>(scrambler.rgb4);
    return header;
}

QByteArray newFileBytes(Scrambler& scrambler)
{
    QByteArray out;
    appendHeader(out, defaultHeader(scrambler));
    appendScrambled(out, scrambler, QByteArray(kDefaultUserName), true);
    appendScrambled(out, scrambler, QByteArray(kDefaultPassword), true);
    return out;
}

QByteArray rewrittenFileBytes(const Settings& settings, Scrambler& scrambler)
{
    std::array<char, HeaderFieldCount> header = settings.SettingsHeader;
    const auto keys = defaultHeader(scrambler);
    std::copy(keys.begin() + Key1Field, keys.end(), header.begin() + Key1Field);

    QByteArray out;
    appendHeader(out, header);
    appendScrambled(out, scrambler, settings.UserName, true);
    appendScrambled(out, scrambler, settings.Password, false);
    return out;
}

Settings parseSettings(const QByteArray& bytes, Scrambler& scrambler)
{
    const QList<QByteArray> lines = splitLines(bytes);
    const QByteArray& first = lines.front();

    Settings settings;
    settings.SettingsHeader = defaultHeader(scrambler);
    std::copy_n(first.constData(), std::min<qsizetype>(first.size(), HeaderFieldCount),
                settings.SettingsHeader.begin());
    scrambler.LastNumb1 = static_cast<qint16>(settings.code(Key1Field));
    scrambler.LastNumb2 = static_cast<qint16>(settings.code(Key2Field));
    scrambler.LastNumb3 = static_cast<qint16>(settings.code(Key3Field));
    scrambler.LastNumb4 = static_cast<qint16>(settings.code(Key4Field));

    // Credentials are only trusted as a pair decoded with the file's own keys; anything less
    // falls back to the defaults, so a damaged file never locks the operator out of the panel.
    const bool complete = first.size() > Key3Field && lines.size() >= 5 &&
                          lines.at(2).size() == lines.at(1).size() &&
                          lines.at(4).size() == lines.at(3).size();
    if (complete) {
        bool nameInRange = false;
        bool passwordInRange = false;
        scrambler.word1 = lines.at(1);
        scrambler.Ostatky = lines.at(2);
        settings.UserName = scrambler.decoder(&nameInRange);
        scrambler.word1 = lines.at(3);
        scrambler.Ostatky = lines.at(4);
        settings.Password = scrambler.decoder(&passwordInRange);
        if (nameInRange && passwordInRange && !settings.UserName.isEmpty())
            return settings;
    }
    settings.UserName = QByteArray(kDefaultUserName);
    settings.Password = QByteArray(kDefaultPassword);
    return settings;
}

} // namespace shell
