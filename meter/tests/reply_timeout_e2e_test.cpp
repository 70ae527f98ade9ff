// How long a reading command waits for a meter that never answers: the real serial port
// against the simulated meter on a pseudo-terminal linked as COM2. The limits mean 4 s for
// current data and 0.5 s for the clock by the clock, however busy the machine, so the bands
// are the commands' own: they catch a wait that ends at once and one that runs far too long.
#include "meter/commands.h"
#include "meter/serial_comm.h"
#include "sim/simulator.h"
#include "sim/testing/meter_on_com2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace meter {
namespace {

using namespace std::chrono_literals;

struct TimeoutCase {
    const char* name;
    std::uint8_t command;
    // What kept the reading from succeeding; nothing when it read something.
    std::function<std::optional<LinkFault>(MeterLink&)> read;
    std::chrono::milliseconds low, high;
};

void PrintTo(const TimeoutCase& c, std::ostream* os)
{
    *os << c.name;
}

sim::Options silentMeter()
{
    sim::Options options;
    options.faults.silent = true;
    return options;
}

class ReplyTimeout : public sim::testing::MeterOnCom2Test,
                     public ::testing::WithParamInterface<TimeoutCase> {
protected:
    ReplyTimeout() : MeterOnCom2Test(silentMeter()) {}

    SerialComm comm;
    MeterLink link{comm};
};

TEST_P(ReplyTimeout, SilentMeterIsReportedWithinTheCommandsBand)
{
    const TimeoutCase& c = GetParam();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(c.read(link), LinkFault::NoReply);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);

    EXPECT_EQ(simulator->receivedBytes(), std::vector<std::uint8_t>{c.command});
    EXPECT_GE(waited.count(), c.low.count()) << "milliseconds";
    EXPECT_LE(waited.count(), c.high.count()) << "milliseconds";
}

constexpr PortChoice kCom2At600{2, 1};

INSTANTIATE_TEST_SUITE_P(
    Commands, ReplyTimeout,
    ::testing::Values(TimeoutCase{"CurrentData", kReadCurrentDataCommand,
                                  [](MeterLink& link) -> std::optional<LinkFault> {
                                      const auto data = readCurrentData(link, kCom2At600);
                                      return data ? std::nullopt
                                                  : std::optional(data.error().fault);
                                  },
                                  3000ms, 6000ms},
                      TimeoutCase{"Clock", kReadClockCommand,
                                  [](MeterLink& link) -> std::optional<LinkFault> {
                                      const auto clock = readClock(link, kCom2At600);
                                      return clock ? std::nullopt
                                                   : std::optional(clock.error().fault);
                                  },
                                  400ms, 800ms}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace meter
