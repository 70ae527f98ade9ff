#pragma once

#include "sim/simulator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace sim::testing {

// Whether the meter has heard exactly `count` bytes since its received bytes were last cleared,
// given in `heard`. A marker byte, no command of the meter's, written to its terminal now
// arrives after every byte a program sent before it; once the marker is there, what came before
// it is all that came. A pause instead would pass when the bytes come late.
inline ::testing::AssertionResult heardOnly(const Simulator& meter, std::size_t count,
                                            std::vector<std::uint8_t>* heard = nullptr)
{
    constexpr std::uint8_t kMarker = 0x00;
    const int fd = ::open(meter.slavePath().c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0)
        return ::testing::AssertionFailure() << "cannot open " << meter.slavePath();
    const bool written = ::write(fd, &kMarker, 1) == 1;
    ::close(fd);
    if (!written)
        return ::testing::AssertionFailure() << "the marker was not written";
    // The byte after `count` ends the wait: the marker when nothing else was sent.
    if (!meter.waitForReceived(count + 1, std::chrono::seconds(5)))
        return ::testing::AssertionFailure()
               << "the meter heard " << meter.receivedBytes().size() << " byte(s) with the marker, "
               << "expected " << count << " before it";
    std::vector<std::uint8_t> bytes = meter.receivedBytes();
    if (bytes.size() != count + 1 || bytes[count] != kMarker) {
        auto failure = ::testing::AssertionFailure();
        failure << "the meter heard " << bytes.size() << " byte(s) with the marker, expected "
                << count << " before it:" << std::hex;
        for (const std::uint8_t byte : bytes)
            failure << " " << int(byte);
        return failure;
    }
    bytes.pop_back();
    if (heard)
        *heard = bytes;
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult heardNothing(const Simulator& meter)
{
    return heardOnly(meter, 0);
}

} // namespace sim::testing
