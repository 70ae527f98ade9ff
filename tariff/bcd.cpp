/*
 * Converts between numbers and packed BCD bytes, decoding by way of the byte's hexadecimal text:
 * 0x45 becomes "45" and then 45.
 */
#include "bcd.h"

namespace tariff {

// 45 becomes 4 * 16 + 5 = 69, which is 0x45.
std::uint8_t toBcd(int value)
{
    return static_cast<std::uint8_t>((value / 10) * 16 + value % 10);
}

QString hexText(std::uint8_t byte)
{
    return QString::number(byte, 16).toUpper();
}

QString paddedHexText(std::uint8_t byte)
{
    return hexText(byte).rightJustified(2, QLatin1Char('0'));
}

int leadingDecimalValue(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

int bcdValue(std::uint8_t byte)
{
    return leadingDecimalValue(hexText(byte));
}

} // namespace tariff
