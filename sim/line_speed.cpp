/*
 * Converts baud rates to termios speed constants and back through one table, and computes how long
 * a byte occupies the line.
 */
#include "sim/line_speed.h"

#include <array>

namespace sim {

namespace {

struct SpeedRow {
    int baud;
    speed_t constant;
};

constexpr std::array<SpeedRow, 10> speedTable{{
    {300, B300},
    {600, B600},
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
}};

} // namespace

int bitsPerByte(int baud)
{
    return baud == 9600 ? 11 : 10;
}

// At 9600 baud 11 bits give 1,145,833 ns, at 1200 baud 10 bits give 8,333,333 ns; the division
// truncates. A rate of zero or below yields zero and never reaches the division.
std::chrono::nanoseconds byteDuration(int baud)
{
    if (baud <= 0)
        return std::chrono::nanoseconds{0};
    return std::chrono::nanoseconds{1'000'000'000LL * bitsPerByte(baud) / baud};
}

speed_t speedConstant(int baud)
{
    for (const auto& row : speedTable) {
        if (row.baud == baud)
            return row.constant;
    }
    return B0;
}

int baudOf(speed_t constant)
{
    for (const auto& row : speedTable) {
        if (row.constant == constant)
            return row.baud;
    }
    return 0;
}

bool isSupportedSpeed(int baud)
{
    return speedConstant(baud) != B0;
}

} // namespace sim
