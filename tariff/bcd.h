#pragma once

#include <QString>

#include <cstdint>

// Packed BCD as the meter uses it: two decimal digits a byte, the tens in the high nibble.
// The meter does not promise valid digits, so the decoders below define what an invalid
// nibble reads as instead of rejecting the byte.
namespace tariff {

// tens * 16 + units for a value 0..99.
std::uint8_t toBcd(int value);

// The byte's hexadecimal text in upper case without a leading zero: 0x07 gives "7", 0x1F "1F".
QString hexText(std::uint8_t byte);

// hexText() given one leading "0" when it is a single character: 0x07 gives "07".
QString paddedHexText(std::uint8_t byte);

// The number formed by the decimal digits that open the text; 0 when none do ("3A" gives 3).
int leadingDecimalValue(const QString& text);

// A BCD byte's value: 0..99 for valid digits; a high nibble above 9 counts 0 and a low
// nibble above 9 leaves only the high digit (0x3A counts 3).
int bcdValue(std::uint8_t byte);

} // namespace tariff
