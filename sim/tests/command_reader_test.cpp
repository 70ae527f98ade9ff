/*
 * Feeds bytes with made-up arrival times to a CommandReader and checks which commands come out and
 * when an unfinished one is dropped. Time enters only as an argument, so the tests never sleep and
 * can land exactly on the timeout. The table drives take alone; the two tests after it call reset,
 * expire and deadline directly and watch inCommand.
 */
#include "sim/command_reader.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// The time counts from the start of the row, not from the previous byte, so a gap is the
// difference between two neighbours.
struct Arrival {
    std::uint8_t byte;
    std::chrono::milliseconds at;
};

struct ReaderCase {
    const char* name;
    std::vector<Arrival> arrivals;
    std::vector<Command> expected;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const ReaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(SimReaderCases, SplitsTheStreamIntoCommands)
{
    const auto start = CommandReader::Clock::time_point{} + 1h;
    CommandReader reader(2000ms);
    std::vector<Command> got;
    for (const auto& a : GetParam().arrivals) {
        // Most bytes yield nothing; a command comes back from the call that takes its last byte,
        // so the order in got is the order of completion.
        if (auto c = reader.take(a.byte, start + a.at))
            got.push_back(*c);
    }
    EXPECT_EQ(got, GetParam().expected);
}

// The 2000 ms limit applies to the gap between bytes, not to the whole command. In the stalled row
// the last byte comes at 2201 ms, 2001 after the one at 200, so the old command is dropped and
// 0xC5 starts anew. In the steady row each gap is 1900 ms, so both commands survive though the row
// lasts 5700.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimReaderCases,
    ::testing::Values(ReaderCase{"reading_commands_complete_at_once",
                                 {{0xC5, 0ms}, {0xA5, 10ms}},
                                 {{0xC5, {}}, {0xA5, {}}}},
                      ReaderCase{"clear_with_pause", {{0xC3, 0ms}, {0x22, 10ms}}, {{0xC3, {0x22}}}},
                      ReaderCase{"unknown_bytes_ignored",
                                 {{0x00, 0ms}, {0x22, 1ms}, {0xFF, 2ms}, {0x4A, 3ms}, {0x05, 4ms}},
                                 {{0x4A, {0x05}}}},
                      ReaderCase{"data_bytes_that_look_like_commands_are_data",
                                 {{0x4A, 0ms}, {0xC5, 1ms}, {0xC5, 2ms}},
                                 {{0x4A, {0xC5}}, {0xC5, {}}}},
                      ReaderCase{"set_clock_takes_seven",
                                 {{0xC6, 0ms},
                                  {0x09, 0ms},
                                  {0x10, 0ms},
                                  {0x21, 0ms},
                                  {0x03, 0ms},
                                  {0x15, 0ms},
                                  {0x30, 0ms},
                                  {0x45, 0ms}},
                                 {{0xC6, {0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45}}}},
                      ReaderCase{"stalled_command_dropped_next_byte_starts_fresh",
                                 {{0xC6, 0ms}, {0x09, 100ms}, {0x10, 200ms}, {0xC5, 2201ms}},
                                 {{0xC5, {}}}},
                      ReaderCase{"gap_of_exactly_the_timeout_still_counts",
                                 {{0xC3, 0ms}, {0x22, 2000ms}},
                                 {{0xC3, {0x22}}}},
                      ReaderCase{"slow_but_steady_bytes_keep_the_command",
                                 {{0xC3, 0ms}, {0x22, 1900ms}, {0x4A, 3800ms}, {0x00, 5700ms}},
                                 {{0xC3, {0x22}}, {0x4A, {0x00}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimCommandReader, ResetForgetsACommandInProgress)
{
    const auto t = CommandReader::Clock::time_point{};
    CommandReader reader(2000ms);
    EXPECT_FALSE(reader.take(0x4A, t));
    EXPECT_TRUE(reader.inCommand());
    reader.reset();
    EXPECT_FALSE(reader.inCommand());
    // 0x05 starts no command, so nothing comes of it.
    EXPECT_FALSE(reader.take(0x05, t));
    EXPECT_FALSE(reader.inCommand());
}

TEST(SimCommandReader, ExpireDropsOnlyAfterTheDeadline)
{
    const auto t = CommandReader::Clock::time_point{} + 1h;
    CommandReader reader(2000ms);
    // One byte leaves the reader inside a command, as 0xC4 needs data after it; without that there
    // would be nothing to expire.
    reader.take(0xC4, t);
    EXPECT_EQ(reader.deadline(), t + 2000ms);
    // The deadline itself is still in time: expire keeps the command at 2000 ms and drops it at
    // 2001, the same edge that take keeps in the table above.
    reader.expire(t + 2000ms);
    EXPECT_TRUE(reader.inCommand());
    reader.expire(t + 2001ms);
    EXPECT_FALSE(reader.inCommand());
}

} // namespace
} // namespace sim
