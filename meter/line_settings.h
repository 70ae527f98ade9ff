#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace meter {

// A Settings string such as "600,n,8,1" taken apart.
struct LineSettings {
    enum class Parity { None, Odd, Even, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };

    int speed = 600;
    Parity parity = Parity::None;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// Speed, parity letter (n, o, e, m, s in either case), data bits 5..8 and stop bits 1, 1.5
// or 2, joined by commas. Empty for anything else.
std::optional<LineSettings> parseLineSettings(const QString& text);

// How long one byte takes on the wire: start bit, data bits, parity bit if any, stop bits.
std::chrono::nanoseconds byteTime(const LineSettings& line);

} // namespace meter
