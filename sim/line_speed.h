#pragma once

#include <chrono>
#include <termios.h>

// The meter's line speeds and how long a byte takes on the wire.
namespace sim {

// Bits one byte takes on the line: a start bit, 8 data bits and a stop bit,
// plus a parity bit at 9600 baud, the one speed at which the program's line
// settings ask for odd parity. A pseudo-terminal carries no parity, so the
// rule goes by speed alone.
int bitsPerByte(int baud);

// The wire time of one byte at `baud`.
std::chrono::nanoseconds byteDuration(int baud);

// The termios speed constant for a baud rate, or B0 when the rate is not one
// the meter supports (300 .. 115200, see isSupportedSpeed).
speed_t speedConstant(int baud);
// The baud rate of a termios speed constant, or 0 for an unknown constant.
int baudOf(speed_t constant);
bool isSupportedSpeed(int baud);

} // namespace sim
