#pragma once

#include <cstdint>
#include <optional>

namespace sim {

// Packs 0..99 as two decimal digits, the tens in the high nibble.
constexpr std::uint8_t toBcd(int value)
{
    return static_cast<std::uint8_t>((value / 10) * 16 + value % 10);
}

// The value of a packed BCD byte, or nothing when a nibble is above 9.
constexpr std::optional<int> fromBcd(std::uint8_t byte)
{
    const int tens = byte >> 4;
    const int units = byte & 0x0F;
    if (tens > 9 || units > 9)
        return std::nullopt;
    return tens * 10 + units;
}

} // namespace sim
