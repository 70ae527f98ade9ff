/*
 * Pins down the simulated meter's side of the protocol: the bytes of its replies, the running of
 * its clock and the effect of each command on its state. Most tests start from fixture() or a
 * table row and pass the time in, so results depend on the span since setTime and not on the real
 * clock. Layout tests compare whole blocks byte for byte. Command tests apply the same row to a
 * state and to an expected copy and compare the two whole, which also catches changes to fields
 * the command should leave alone.
 */
#include "sim/meter_protocol.h"

#include <gtest/gtest.h>

#include <functional>

namespace sim {
namespace {

using namespace std::chrono;
using Bytes = std::vector<std::uint8_t>;

// The real moment at which the fixture's clock was set. It is noon while the clock bytes say
// 15:30:45, and the two need not agree: the meter's time is its set bytes plus the time elapsed
// since this moment.
const system_clock::time_point setTime = sys_days{2009y / 10 / 21} + 12h;

// Every field distinct, and each switching time's two copies different, so a
// byte taken from the wrong place shows.
MeterState fixture()
{
    MeterState s;
    s.total = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12};
    s.tariffs = {{{0x01, 0x02, 0x03, 0x04, 0x05},
                  {0x11, 0x12, 0x13, 0x14, 0x15},
                  {0x21, 0x22, 0x23, 0x24, 0x25},
                  {0x31, 0x32, 0x33, 0x34, 0x35}}};
    // Four switching times of four bytes each, hour and minute in BCD, held twice. Here t1 is
    // 06:30 in its first copy and 07:00 in its second.
    s.switchingTimes = {0x06, 0x30, 0x07, 0x00, 0x09, 0x15, 0x10, 0x00,
                        0x17, 0x45, 0x17, 0x00, 0x22, 0x00, 0x21, 0x00};
    // Sunday comes first, then Monday to Saturday, the same order in which the block sends them.
    s.dayBytes = {0x00, 0xE4, 0x1B, 0x40, 0x90, 0xFF, 0xD5};
    s.clock = {{0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45}, setTime};
    // Off here, so rows that switch it on show a change; a test that needs it on sets it itself.
    s.summerTimeChangeover = false;
    return s;
}

TEST(SimCurrentDataBlock, LaysOutRecordAndRegistersByteForByte)
{
    // The offsets add up as 16 bytes of times, 7 of days, 1 unused, 6 of total and 4 times 5 of
    // tariffs, which makes 50; 14 zero bytes fill the block to 64.
    const Bytes expected{
        0x06, 0x30, 0x07, 0x00,                   // t1: first copy, second copy
        0x09, 0x15, 0x10, 0x00,                   // t2
        0x17, 0x45, 0x17, 0x00,                   // t3
        0x22, 0x00, 0x21, 0x00,                   // t4
        0x00,                                     // Sunday
        0xE4, 0x1B, 0x40, 0x90, 0xFF, 0xD5,       // Monday .. Saturday
        0x00,                                     // unused
        0x12, 0x34, 0x56, 0x78, 0x90, 0x12,       // total
        0x01, 0x02, 0x03, 0x04, 0x05,             // T1
        0x11, 0x12, 0x13, 0x14, 0x15,             // T2
        0x21, 0x22, 0x23, 0x24, 0x25,             // T3
        0x31, 0x32, 0x33, 0x34, 0x35,             // T4
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // unused 50..63
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    const auto block = currentDataBlock(fixture());
    EXPECT_EQ(Bytes(block.begin(), block.end()), expected);
}

TEST(SimCurrentDataBlock, DemoStateReadsAsTheAdvertisedFigures)
{
    const auto block = currentDataBlock(demoState());
    // Bytes 24 to 49 are the energy registers: the total in six bytes, then T1 to T4 in five each.
    // They are BCD with the last byte holding the hundredths, so 01 23 45 67 reads 12345.67. The
    // four tariffs add up to that total, and a change to one figure in the demo state should keep
    // the sum.
    const Bytes energy(block.begin() + 24, block.begin() + 50);
    const Bytes expected{
        0x00, 0x00, 0x01, 0x23, 0x45, 0x67, // 12345.67
        0x00, 0x00, 0x61, 0x72, 0x84,       // 6172.84
        0x00, 0x00, 0x30, 0x86, 0x42,       // 3086.42
        0x00, 0x00, 0x18, 0x51, 0x85,       // 1851.85
        0x00, 0x00, 0x12, 0x34, 0x56,       // 1234.56
    };
    EXPECT_EQ(energy, expected);
    const Bytes times(block.begin(), block.begin() + 16);
    EXPECT_EQ(times, (Bytes{0x07, 0x00, 0x07, 0x00, 0x10, 0x00, 0x10, 0x00, 0x17, 0x00, 0x17, 0x00,
                            0x21, 0x00, 0x21, 0x00}));
}

TEST(SimClockBlock, SevenClockBytesThenSummerTimeFlag)
{
    MeterState s = fixture();
    auto block = clockBlock(s, setTime);
    EXPECT_EQ(Bytes(block.begin(), block.end()),
              (Bytes{0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45, 0x00}));
    s.summerTimeChangeover = true;
    // Two seconds after the setting only the seconds byte moves, from 45 to 47, while the eighth
    // byte follows the flag and not the time.
    block = clockBlock(s, setTime + 2s);
    EXPECT_EQ(Bytes(block.begin(), block.end()),
              (Bytes{0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x47, 0x01}));
}

// Both arrays are in the order of the clock bytes: year, month, day, weekday, hour, minute,
// second, all BCD. Weekdays run from Monday as 1 to Sunday as 7.
struct RunningClockCase {
    const char* name;
    std::array<std::uint8_t, 7> set;
    system_clock::duration elapsed;
    std::array<std::uint8_t, 7> expected;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const RunningClockCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimRunningClock : public ::testing::TestWithParam<RunningClockCase> {};

TEST_P(SimRunningClock, AdvancesFromTheSetting)
{
    const auto& c = GetParam();
    const MeterClock clock{c.set, setTime};
    EXPECT_EQ(clockBytesAt(clock, setTime + c.elapsed), c.expected);
}

// Each row crosses one boundary. Part seconds are cut off, so 999 ms changes nothing. Weekdays
// move with the days and wrap after 7: ten days after Wednesday, 3 plus 10 is 13, less 7 gives 6,
// Saturday. February has 29 days in year 04 and 28 in year 05, and the year byte goes from 99 to
// 00 with no carry anywhere else.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimRunningClock,
    ::testing::Values(RunningClockCase{"at_setting",
                                       {0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45},
                                       0s,
                                       {0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45}},
                      RunningClockCase{"part_second_not_rounded_up",
                                       {0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45},
                                       999ms,
                                       {0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45}},
                      RunningClockCase{"carries_into_minute",
                                       {0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45},
                                       15s,
                                       {0x09, 0x10, 0x21, 0x03, 0x15, 0x31, 0x00}},
                      RunningClockCase{"midnight_advances_weekday",
                                       {0x09, 0x10, 0x21, 0x03, 0x23, 0x59, 0x59},
                                       1s,
                                       {0x09, 0x10, 0x22, 0x04, 0x00, 0x00, 0x00}},
                      RunningClockCase{"sunday_wraps_to_monday",
                                       {0x09, 0x10, 0x25, 0x07, 0x23, 0x59, 0x30},
                                       30s,
                                       {0x09, 0x10, 0x26, 0x01, 0x00, 0x00, 0x00}},
                      RunningClockCase{"leap_day",
                                       {0x04, 0x02, 0x28, 0x06, 0x23, 0x00, 0x00},
                                       1h,
                                       {0x04, 0x02, 0x29, 0x07, 0x00, 0x00, 0x00}},
                      RunningClockCase{"no_leap_day",
                                       {0x05, 0x02, 0x28, 0x01, 0x12, 0x00, 0x00},
                                       12h,
                                       {0x05, 0x03, 0x01, 0x02, 0x00, 0x00, 0x00}},
                      RunningClockCase{"century_wraps_year_byte",
                                       {0x99, 0x12, 0x31, 0x04, 0x23, 0x59, 0x59},
                                       1s,
                                       {0x00, 0x01, 0x01, 0x05, 0x00, 0x00, 0x00}},
                      RunningClockCase{"ten_days_on",
                                       {0x09, 0x10, 0x21, 0x03, 0x12, 0x00, 0x00},
                                       days{10},
                                       {0x09, 0x10, 0x31, 0x06, 0x12, 0x00, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClockSettingCase {
    const char* name;
    std::array<std::uint8_t, 7> bytes;
    bool valid;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const ClockSettingCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimClockSetting : public ::testing::TestWithParam<ClockSettingCase> {};

TEST_P(SimClockSetting, AcceptsOnlyExistingDatesAndTimes)
{
    EXPECT_EQ(isValidClockSetting(GetParam().bytes), GetParam().valid);
}

// A byte can fail in two ways: it is no BCD, as 0x5A with its low digit of ten, or it is BCD but
// out of range, as hour 24. Hour 0x92 would pass as 12 if its top bit were masked away, so that
// bit must count. Weekday 0 is accepted as another form of Sunday, while 8 is not. The day is
// checked against its month and year, which is why 29 February passes for 04 and fails for 05.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimClockSetting,
    ::testing::Values(
        ClockSettingCase{"ordinary", {0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45}, true},
        ClockSettingCase{"sunday_as_zero", {0x09, 0x10, 0x25, 0x00, 0x00, 0x00, 0x00}, true},
        ClockSettingCase{"leap_day_2004", {0x04, 0x02, 0x29, 0x07, 0x00, 0x00, 0x00}, true},
        ClockSettingCase{"feb_29_2005", {0x05, 0x02, 0x29, 0x02, 0x00, 0x00, 0x00}, false},
        ClockSettingCase{"month_13", {0x09, 0x13, 0x01, 0x01, 0x00, 0x00, 0x00}, false},
        ClockSettingCase{"month_00", {0x09, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00}, false},
        ClockSettingCase{"day_00", {0x09, 0x10, 0x00, 0x01, 0x00, 0x00, 0x00}, false},
        ClockSettingCase{"weekday_8", {0x09, 0x10, 0x21, 0x08, 0x00, 0x00, 0x00}, false},
        ClockSettingCase{"hour_24", {0x09, 0x10, 0x21, 0x03, 0x24, 0x00, 0x00}, false},
        ClockSettingCase{"hour_top_bit", {0x09, 0x10, 0x21, 0x03, 0x92, 0x00, 0x00}, false},
        ClockSettingCase{"minute_not_bcd", {0x09, 0x10, 0x21, 0x03, 0x12, 0x5A, 0x00}, false},
        ClockSettingCase{"second_60", {0x09, 0x10, 0x21, 0x03, 0x12, 0x00, 0x60}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One command and the change it should make. An empty effect means that the state stays as it was
// and that applyCommand returns false, be it a reading, a refused command or one that finds
// nothing to change.
struct CommandCase {
    const char* name;
    std::uint8_t code;
    Bytes data;
    // Turns the fixture into the state expected afterwards; empty for none.
    std::function<void(MeterState&)> effect;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimApplyCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SimApplyCommand, ChangesExactlyWhatTheCommandOwns)
{
    const auto& c = GetParam();
    const auto now = setTime + 5min;
    MeterState state = fixture();
    // A second, separate fixture, since applyCommand changes its state in place and the effect
    // must work on an untouched copy.
    MeterState expected = fixture();
    if (c.effect)
        c.effect(expected);
    // An empty std::function converts to false, so the presence of an effect is also the expected
    // return value.
    EXPECT_EQ(applyCommand(state, c.code, c.data, now), bool(c.effect));
    EXPECT_EQ(state, expected);
}

// The same moment as now in the test body, which the effects below cannot reach. It must stay
// after setTime, because globals in one source file are initialised in order of definition, and
// the two offsets must change together.
const auto later = setTime + 5min;

// Data is checked before anything is stored, except for the schedule. Clearing needs exactly 0x22,
// and a clock setting must be a real date and time. The schedule is 23 bytes, 16 of times and 7 of
// days, and goes in as sent: 0x1F is kept though it is no BCD hour, and the two copies of a time
// may differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimApplyCommand,
    ::testing::Values(
        CommandCase{"set_clock",
                    0xC6,
                    {0x09, 0x10, 0x25, 0x07, 0x08, 0x05, 0x59},
                    [](MeterState& s) {
                        s.clock = {{0x09, 0x10, 0x25, 0x07, 0x08, 0x05, 0x59}, later};
                    }},
        CommandCase{"set_clock_sunday_zero_kept_as_seven",
                    0xC6,
                    {0x09, 0x10, 0x25, 0x00, 0x08, 0x05, 0x59},
                    [](MeterState& s) {
                        // The weekday sent as 0 is stored as 7, so later readings of the clock
                        // give Sunday in one form only. The new setting starts to run from the
                        // moment of the command.
                        s.clock = {{0x09, 0x10, 0x25, 0x07, 0x08, 0x05, 0x59}, later};
                    }},
        CommandCase{
            "set_clock_refuses_missing_date", 0xC6, {0x05, 0x02, 0x29, 0x02, 0x00, 0x00, 0x00}, {}},
        CommandCase{
            "set_clock_refuses_hour_24", 0xC6, {0x09, 0x10, 0x21, 0x03, 0x24, 0x00, 0x00}, {}},
        CommandCase{"clear",
                    0xC3,
                    {0x22},
                    [](MeterState& s) {
                        // Only the energy registers go to zero; the clock, the schedule and the
                        // summer-time flag must survive, which the whole-state comparison checks.
                        s.total = {};
                        s.tariffs = {};
                    }},
        CommandCase{"clear_needs_confirmation", 0xC3, {0x23}, {}},
        CommandCase{"summer_time_on_with_5",
                    0x4A,
                    {0x05},
                    [](MeterState& s) { s.summerTimeChangeover = true; }},
        CommandCase{"summer_time_on_with_any_nonzero",
                    0x4A,
                    {0x80},
                    [](MeterState& s) { s.summerTimeChangeover = true; }},
        CommandCase{"summer_time_off_when_off_changes_nothing", 0x4A, {0x00}, {}},
        CommandCase{"write_schedule_stored_unchecked",
                    0xC4,
                    {0x07, 0x00, 0x08, 0x00, 0x09, 0x00, 0x09, 0x00, 0x1F, 0x00, 0x19, 0x00,
                     0x23, 0x59, 0x23, 0x59, 0x90, 0xE4, 0x00, 0x00, 0x00, 0x00, 0x40},
                    [](MeterState& s) {
                        s.switchingTimes = {0x07, 0x00, 0x08, 0x00, 0x09, 0x00, 0x09, 0x00,
                                            0x1F, 0x00, 0x19, 0x00, 0x23, 0x59, 0x23, 0x59};
                        s.dayBytes = {0x90, 0xE4, 0x00, 0x00, 0x00, 0x00, 0x40};
                    }},
        CommandCase{"read_current_data", 0xC5, {}, {}}, CommandCase{"read_clock", 0xA5, {}, {}},
        CommandCase{"wrong_data_length", 0x4A, {0x05, 0x05}, {}},
        CommandCase{"unknown_code", 0x22, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimSummerTime, OffClearsAnOnFlag)
{
    // The table cannot show this step, as its fixture starts with the flag off and a zero then
    // changes nothing. Here the same command does change the state, so it must return true.
    MeterState s = fixture();
    s.summerTimeChangeover = true;
    EXPECT_TRUE(applyCommand(s, 0x4A, Bytes{0x00}, setTime));
    EXPECT_FALSE(s.summerTimeChangeover);
}

TEST(SimReplyTo, OnlyReadingCommandsAnswer)
{
    const MeterState s = fixture();
    EXPECT_EQ(replyTo(s, 0xC5, setTime).size(), 64u);
    EXPECT_EQ(replyTo(s, 0xA5, setTime).size(), 8u);
    // The writing commands and an unknown code get an empty reply. The code is printed through
    // int, as a stream would show a std::uint8_t as a character.
    for (const std::uint8_t code : {0xC6, 0xC3, 0x4A, 0xC4, 0x22})
        EXPECT_TRUE(replyTo(s, code, setTime).empty()) << int(code);
}

} // namespace
} // namespace sim
