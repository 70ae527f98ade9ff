/*
 * Takes a comma-joined settings text apart and works out from the result how long a byte occupies
 * the wire. Parsing is all or nothing: one bad field gives an empty optional, so a value that came
 * from the parser always has settings the timing can use.
 */
#include "line_settings.h"

#include <QStringList>

namespace meter {

namespace {

std::optional<LineSettings::Parity> parityFromLetter(const QString& letter)
{
    const QString l = letter.toLower();
    if (l == QLatin1String("n"))
        return LineSettings::Parity::None;
    if (l == QLatin1String("o"))
        return LineSettings::Parity::Odd;
    if (l == QLatin1String("e"))
        return LineSettings::Parity::Even;
    if (l == QLatin1String("m"))
        return LineSettings::Parity::Mark;
    if (l == QLatin1String("s"))
        return LineSettings::Parity::Space;
    return std::nullopt;
}

std::optional<LineSettings::StopBits> stopBitsFromText(const QString& text)
{
    // Matched as exact text, so "2.0" is refused.
    if (text == QLatin1String("1"))
        return LineSettings::StopBits::One;
    if (text == QLatin1String("1.5"))
        return LineSettings::StopBits::OneAndHalf;
    if (text == QLatin1String("2"))
        return LineSettings::StopBits::Two;
    return std::nullopt;
}

} // namespace

std::optional<LineSettings> parseLineSettings(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 4)
        return std::nullopt;
    bool speedOk = false;
    bool bitsOk = false;
    const int speed = fields[0].trimmed().toInt(&speedOk);
    const auto parity = parityFromLetter(fields[1].trimmed());
    const int dataBits = fields[2].trimmed().toInt(&bitsOk);
    const auto stopBits = stopBitsFromText(fields[3].trimmed());
    // The speed must be positive because byteTime divides by it.
    if (!speedOk || speed <= 0 || !parity || !bitsOk || dataBits < 5 || dataBits > 8 || !stopBits)
        return std::nullopt;
    return LineSettings{speed, *parity, dataBits, *stopBits};
}

std::chrono::nanoseconds byteTime(const LineSettings& line)
{
    // In half bits, so that 1.5 stop bits count exactly.
    int halfBits = 2 * (1 + line.dataBits);
    // Mark and Space cost a bit on the wire just as Odd and Even do.
    if (line.parity != LineSettings::Parity::None)
        halfBits += 2;
    switch (line.stopBits) {
    case LineSettings::StopBits::One:
        halfBits += 2;
        break;
    case LineSettings::StopBits::OneAndHalf:
        halfBits += 3;
        break;
    case LineSettings::StopBits::Two:
        halfBits += 4;
        break;
    }
    // Multiplying before dividing keeps the precision: "600,n,8,1" makes 20 half bits, and 10^9 *
    // 20 / 1200 is 16666666 ns with the fraction dropped; "9600,O,8,1" makes 22 half bits, 1145833
    // ns.
    return std::chrono::nanoseconds(std::chrono::seconds(1)) * halfBits / (2 * line.speed);
}

} // namespace meter
