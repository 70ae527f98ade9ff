#pragma once

#include "sim/simulator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace sim::testing {

// Whether the meter has heard nothing since its received bytes were last cleared. A marker byte,
// no command of the meter's, written to its terminal now arrives after every byte a program
// sent before it; once the marker is there, what came before it is all that came. A pause
// instead would pass when the bytes come late.
inline ::testing::AssertionResult heardNothing(const Simulator& meter)
{
    constexpr std::uint8_t kMarker = 0x00;
    const int fd = ::open(meter.slavePath().c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0)
        return ::testing::AssertionFailure() << "cannot open " << meter.slavePath();
    const bool written = ::write(fd, &kMarker, 1) == 1;
    ::close(fd);
    if (!written)
        return ::testing::AssertionFailure() << "the marker was not written";
    // The first byte to come ends the wait: the marker when nothing else was sent.
    if (!meter.waitForReceived(1, std::chrono::seconds(5)))
        return ::testing::AssertionFailure() << "the marker did not reach the meter";
    const std::vector<std::uint8_t> heard = meter.receivedBytes();
    if (heard == std::vector<std::uint8_t>{kMarker})
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the meter heard " << heard.size() << " byte(s), the first 0x" << std::hex
           << int(heard.front());
}

} // namespace sim::testing
