#include "ctl/meters_file.h"

#include "ctl/line_speed.h"
#include "ctl/user_text.h"
#include "platform/file_kind.h"
#include "platform/platform_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace ctl {

namespace {

// A fleet of meters is some hundred lines: the cap keeps a wrong file from filling memory.
constexpr qint64 kLargestFile = 256 * 1024;
// As --com takes them.
constexpr int kHighestCom = 256;

// "COM3" for any letter case of a COM port from 1 to 256; empty for anything else.
QString comName(const QString& field)
{
    static const QRegularExpression com(QStringLiteral("^[Cc][Oo][Mm](\\d{1,3})$"));
    const QRegularExpressionMatch m = com.match(field);
    if (!m.hasMatch())
        return {};
    const int n = m.captured(1).toInt();
    if (n < 1 || n > kHighestCom || m.captured(1).startsWith(QLatin1Char('0')))
        return {};
    return QStringLiteral("COM%1").arg(n);
}

// A tab parts fields; any other control character has no place in a meters file.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char('\t') &&
            (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
             c == QChar::ReplacementCharacter))
            return true;
    return false;
}

} // namespace

QString meterNumberFault(const QString& text)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._-]+$"));
    if (text.isEmpty() || text.size() > kLongestMeterNumber || !allowed.match(text).hasMatch() ||
        text == QLatin1String("-"))
        return UserText::tr("«%1» is no meter number: give 1 to %2 letters, digits, «.», «-» or "
                            "«_»")
            .arg(text.left(kLongestMeterNumber + 8))
            .arg(kLongestMeterNumber);
    return {};
}

std::variant<MeterEntries, QString> parseMetersFile(const QByteArray& bytes, const QString& path)
{
    if (bytes.size() > kLargestFile)
        return UserText::tr("%1: larger than a meters file is (%2 bytes at most)")
            .arg(path)
            .arg(kLargestFile);
    MeterEntries entries;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        if (hasControlCharacter(line))
            return UserText::tr("%1: the line holds a control character or bytes that are not "
                                "UTF-8")
                .arg(where);
        static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
        const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        if (fields.size() < 2 || fields.size() > 3)
            return UserText::tr("%1: «%2» is not «port meter [speed]»").arg(where, line.left(200));
        MeterEntry entry;
        entry.line = int(i + 1);
        entry.port = comName(fields[0]);
        if (entry.port.isEmpty()) {
            if (!fields[0].startsWith(QLatin1Char('/')))
                return UserText::tr("%1: «%2» is no port: give COMn (n 1..%3) or a device path "
                                    "such as /dev/serial/by-id/…")
                    .arg(where, fields[0].left(200))
                    .arg(kHighestCom);
            entry.port = fields[0];
        }
        if (fields[1] != QLatin1String("-")) {
            if (const QString fault = meterNumberFault(fields[1]); !fault.isEmpty())
                return where + QStringLiteral(": ") + fault;
            entry.meter = fields[1];
        }
        if (fields.size() == 3) {
            entry.rate = rateOfSpeed(fields[2], true);
            if (!entry.rate)
                return UserText::tr("%1: speed «%2»: the speeds are %3 and auto")
                    .arg(where, fields[2].left(200), speedNames().join(QStringLiteral(", ")));
        }
        for (const MeterEntry& earlier : entries) {
            if (earlier.port == entry.port)
                return UserText::tr("%1: the port %2 is also on line %3")
                    .arg(where, entry.port)
                    .arg(earlier.line);
            if (!entry.meter.isEmpty() && earlier.meter == entry.meter)
                return UserText::tr("%1: the meter %2 is also on line %3")
                    .arg(where, entry.meter)
                    .arg(earlier.line);
        }
        entries.push_back(entry);
    }
    return entries;
}

QString metersFilePath()
{
    return platform::configRoot() + QStringLiteral("/meters.conf");
}

std::variant<MeterEntries, QString> loadMetersFile(const QString& path)
{
    // A FIFO would block the run, and a device is nobody's list of meters.
    if (const QString refusal = platform::notRegularFileRefusal(path); !refusal.isEmpty())
        return refusal;
    if (!QFileInfo::exists(path))
        return MeterEntries{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return UserText::tr("%1: cannot be read%2")
            .arg(path, systemReason(QStringLiteral(" (%1)").arg(file.errorString()), {}));
    return parseMetersFile(file.read(kLargestFile + 1), path);
}

} // namespace ctl
