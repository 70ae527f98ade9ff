/*
 * Checks the arithmetic of the simulated wire without a terminal or a running clock: the bits each
 * speed needs per byte, and the bytes and due times that scheduleReply derives from a reply, its
 * faults and the speed. Due times count from the start of the command, whose own byte time comes
 * first. Some faults change which bytes are sent and others only when, so the tests compare values
 * and times separately. The last argument marks a clock reply, the only kind whose eighth byte can
 * be late.
 */
#include "sim/line_speed.h"
#include "sim/reply_schedule.h"

#include <gtest/gtest.h>

#include <string>

namespace sim {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;
using Bytes = std::vector<std::uint8_t>;

// All eight values differ, so a lost or misplaced byte shows. The last one is the eighth byte that
// several faults act on.
const Bytes clockReply{0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45, 0x01};

// Drops the due times, for tests that care only about which bytes go out and in what order.
Bytes values(const std::vector<TimedByte>& schedule)
{
    Bytes out;
    for (const auto& t : schedule)
        out.push_back(t.value);
    return out;
}

// The bits are those on the wire: ten for a start bit, eight data bits and a stop bit, eleven
// where parity is added.
struct SpeedCase {
    int baud;
    int bits;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const SpeedCase& c, std::ostream* os)
{
    *os << c.baud;
}

class SimLineSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SimLineSpeed, BitsPerByteAndTermiosRoundTrip)
{
    const auto& c = GetParam();
    EXPECT_EQ(bitsPerByte(c.baud), c.bits);
    EXPECT_TRUE(isSupportedSpeed(c.baud));
    // Goes to the termios constant and back, so the two mappings cannot drift apart for a
    // supported speed.
    EXPECT_EQ(baudOf(speedConstant(c.baud)), c.baud);
}

// 9600 is the one speed with eleven bits.
INSTANTIATE_TEST_SUITE_P(Speeds, SimLineSpeed,
                         ::testing::Values(SpeedCase{300, 10}, SpeedCase{600, 10},
                                           SpeedCase{1200, 10}, SpeedCase{2400, 10},
                                           SpeedCase{4800, 10}, SpeedCase{9600, 11},
                                           SpeedCase{19200, 10}, SpeedCase{38400, 10},
                                           SpeedCase{57600, 10}, SpeedCase{115200, 10}),
                         [](const auto& info) { return "Baud" + std::to_string(info.param.baud); });

TEST(SimLineSpeed, UnsupportedRatesAreRefused)
{
    for (const int baud : {0, 110, 14400, 230400})
        EXPECT_FALSE(isSupportedSpeed(baud)) << baud;
    // B50 is a valid termios constant for a speed the meter lacks; zero is the answer for "none of
    // ours".
    EXPECT_EQ(baudOf(B50), 0);
}

TEST(SimReplySchedule, FullReplyAt600EndsAfter65ByteTimes)
{
    const Bytes reply(64, 0xAB);
    const auto schedule = scheduleReply(reply, {}, 600, false);
    ASSERT_EQ(schedule.size(), 64u);
    // 10 bits at 600 baud: 16.666... ms a byte; the command byte takes the first.
    EXPECT_EQ(schedule.front().due, nanoseconds{33'333'333});
    // 65 byte times of 10 bits are 650 / 600 s. The division has to come last: a byte time rounded
    // down to 16,666,666 ns and multiplied by 65 would give 1,083,333,290 ns, 43 too few.
    EXPECT_EQ(schedule.back().due, nanoseconds{1'083'333'333});
}

TEST(SimReplySchedule, At9600ParityMakesElevenBits)
{
    const auto schedule = scheduleReply(Bytes(64, 0), {}, 9600, false);
    ASSERT_EQ(schedule.size(), 64u);
    // 11 bits at 9600 baud: 1.1458... ms a byte; 65 byte times are 74.479166... ms.
    EXPECT_EQ(schedule.back().due, nanoseconds{74'479'166});
}

TEST(SimReplySchedule, SilentMeterSendsNothing)
{
    Faults f;
    f.silent = true;
    // Trailing bytes are asked for as well, to show that silence wins over them.
    f.extraTrailingBytes = {0x55};
    EXPECT_TRUE(scheduleReply(clockReply, f, 600, true).empty());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct FaultCase {
    const char* name;
    Faults faults;
    Bytes expected;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimFaultedBytes : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SimFaultedBytes, ClockReplyCarriesTheFault)
{
    const auto& c = GetParam();
    EXPECT_EQ(values(scheduleReply(clockReply, c.faults, 9600, true)), c.expected);
}

// n is the number of bytes kept, not the number cut off: shortBy(6) leaves six of the eight.
Faults shortBy(int n)
{
    Faults f;
    f.shortReplyBytes = n;
    return f;
}

Faults extra(Bytes bytes)
{
    Faults f;
    f.extraTrailingBytes = std::move(bytes);
    return f;
}

Faults noEighth()
{
    Faults f;
    f.noEighthByte = true;
    return f;
}

// A length of zero is a real limit and sends nothing, so it differs from the fault being unset. A
// length of 100 exceeds the reply, which then goes out whole and without padding.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimFaultedBytes,
    ::testing::Values(FaultCase{"healthy", {}, clockReply},
                      FaultCase{"short_six", shortBy(6), {0x09, 0x10, 0x21, 0x03, 0x15, 0x30}},
                      FaultCase{"short_zero", shortBy(0), {}},
                      FaultCase{"short_longer_than_reply", shortBy(100), clockReply},
                      FaultCase{"extra_trailing",
                                extra({0x55, 0xAA}),
                                {0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45, 0x01, 0x55, 0xAA}},
                      FaultCase{
                          "no_eighth", noEighth(), {0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimReplySchedule, PiecesAddAGapAfterEachPiece)
{
    Faults f;
    f.pieceBytes = 3;
    f.pieceGapMs = 100;
    const auto plain = scheduleReply(clockReply, {}, 9600, true);
    const auto pieces = scheduleReply(clockReply, f, 9600, true);
    ASSERT_EQ(pieces.size(), plain.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // Integer division counts the gaps already passed: bytes 0 to 2 have none, 3 to 5 are 100
        // ms late, 6 and 7 are 200 ms late.
        const auto gaps = static_cast<int>(k / 3);
        EXPECT_EQ(pieces[k].due - plain[k].due, gaps * nanoseconds{100ms}) << k;
    }
}

TEST(SimReplySchedule, LateEighthDelaysItAndWhatFollows)
{
    Faults f;
    f.lateEighthByteMs = 500;
    f.extraTrailingBytes = {0x55};
    // The healthy schedule carries the same trailing byte, so both have nine entries and the delay
    // is the only difference.
    const auto plain = scheduleReply(clockReply, extra({0x55}), 9600, true);
    const auto late = scheduleReply(clockReply, f, 9600, true);
    ASSERT_EQ(late.size(), 9u);
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_EQ(late[k].due, plain[k].due) << k;
    EXPECT_EQ(late[7].due - plain[7].due, nanoseconds{500ms});
    EXPECT_EQ(late[8].due - plain[8].due, nanoseconds{500ms});
}

TEST(SimReplySchedule, LateEighthOnlyConcernsClockReplies)
{
    Faults f;
    f.lateEighthByteMs = 500;
    // This reply has an eighth byte too, but it is not marked as a clock reply, so its schedule
    // must stay the same in values and times.
    const Bytes reply(64, 0);
    EXPECT_EQ(scheduleReply(reply, f, 9600, false), scheduleReply(reply, {}, 9600, false));
}

} // namespace
} // namespace sim
