/*
 * Checks how argument lists become options, then two helpers that go with them. Each good row must
 * parse with an empty error before its own check looks at the result; each bad row needs only a
 * non-empty error. Rows share nothing, as parseCommandLine gets the whole list and returns
 * everything in one object. The last two tests compare exact strings: the state file name for a
 * COM number and the faults part of the usage text.
 */
#include "sim/command_line.h"

#include <gtest/gtest.h>

#include <functional>

namespace sim {
namespace {

using Args = std::vector<std::string>;

// The check looks only at the fields its row is about. The name also becomes part of the test's
// name, so it must be unique in the table and made of letters, digits and underscores.
struct GoodCase {
    const char* name;
    Args args;
    std::function<void(const CommandLine&)> check;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const GoodCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimGoodCommandLine : public ::testing::TestWithParam<GoodCase> {};

TEST_P(SimGoodCommandLine, SetsTheOption)
{
    const CommandLine line = parseCommandLine(GetParam().args);
    // A failed ASSERT ends the test here, so the check never runs on the fields of a refused
    // command line.
    ASSERT_EQ(line.error, "");
    GetParam().check(line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimGoodCommandLine,
    ::testing::Values(
        GoodCase{"defaults",
                 {},
                 [](const CommandLine& l) {
                     EXPECT_EQ(l.options.speed, 600);
                     // A com of 0 is what remains when --com is absent; the argument itself cannot
                     // give it, as the com_zero row below is refused.
                     EXPECT_EQ(l.com, 0);
                     EXPECT_EQ(l.options.faults, Faults{});
                     EXPECT_TRUE(l.options.linkPath.empty());
                 }},
        GoodCase{"com", {"--com", "2"}, [](const CommandLine& l) { EXPECT_EQ(l.com, 2); }},
        GoodCase{"comRange",
                 {"--com", "1-8"},
                 [](const CommandLine& l) {
                     // The number before the dash goes to com and the one after it to lastCom.
                     EXPECT_EQ(l.com, 1);
                     EXPECT_EQ(l.lastCom, 8);
                 }},
        // Any port number a link can be made for, as vendrilctl takes it.
        GoodCase{"com_beyond_four",
                 {"--com", "117"},
                 [](const CommandLine& l) { EXPECT_EQ(l.com, 117); }},
        GoodCase{"link",
                 {"--link", "/tmp/x"},
                 [](const CommandLine& l) { EXPECT_EQ(l.options.linkPath, "/tmp/x"); }},
        GoodCase{"speed",
                 {"--speed", "9600"},
                 [](const CommandLine& l) { EXPECT_EQ(l.options.speed, 9600); }},
        GoodCase{"state",
                 {"--state", "s.txt"},
                 [](const CommandLine& l) { EXPECT_EQ(l.options.stateFile, "s.txt"); }},
        // --demo takes no value: the option after it is still read.
        GoodCase{"demo",
                 {"--demo", "--com", "3"},
                 [](const CommandLine& l) {
                     EXPECT_EQ(l.options.state, demoState());
                     EXPECT_EQ(l.com, 3);
                 }},
        GoodCase{"faults",
                 {"--silent", "--short", "63", "--pieces", "8", "--piece-gap", "40", "--extra",
                  "55aA", "--late-eighth", "300", "--no-eighth", "--ignore-writes",
                  "--vanish-after", "7"},
                 [](const CommandLine& l) {
                     // The expected faults start from the defaults and are compared whole, so an
                     // option that sets another one's field fails too. The mixed-case 55aA must
                     // give two bytes, 0x55 and 0xAA.
                     Faults f;
                     f.silent = true;
                     f.shortReplyBytes = 63;
                     f.pieceBytes = 8;
                     f.pieceGapMs = 40;
                     f.extraTrailingBytes = {0x55, 0xAA};
                     f.lateEighthByteMs = 300;
                     f.noEighthByte = true;
                     f.ignoresWrites = true;
                     f.vanishAfterBytes = 7;
                     EXPECT_EQ(l.options.faults, f);
                 }},
        GoodCase{"help", {"--help"}, [](const CommandLine& l) { EXPECT_TRUE(l.help); }},
        GoodCase{"version", {"--version"}, [](const CommandLine& l) { EXPECT_TRUE(l.version); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    Args args;
};

void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimBadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(SimBadCommandLine, IsRefused)
{
    // Any message passes, so the wording of an error can change without touching the table.
    EXPECT_NE(parseCommandLine(GetParam().args).error, "");
}

// Many rows sit just past a limit: port 0 is refused alone and as the start of a range, 257 alone
// and as its end. 99999999999 does not fit a 32-bit int, so it must be refused and not wrapped
// into some port. 14400 is a well-formed number but no accepted speed, and com_and_link joins two
// options that are each good alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimBadCommandLine,
    ::testing::Values(
        BadCase{"unknown_option", {"--bogus"}}, BadCase{"com_without_value", {"--com"}},
        BadCase{"com_zero", {"--com", "0"}}, BadCase{"com_negative", {"--com", "-3"}},
        BadCase{"com_past_int", {"--com", "99999999999"}},
        BadCase{"com_trailing_letter", {"--com", "2x"}},
        BadCase{"com_range_backwards", {"--com", "3-2"}},
        BadCase{"com_range_open", {"--com", "1-"}},
        BadCase{"com_range_from_zero", {"--com", "0-4"}},
        BadCase{"com_range_too_far", {"--com", "1-257"}}, BadCase{"com_too_high", {"--com", "257"}},
        BadCase{"speed_unknown", {"--speed", "14400"}},
        BadCase{"speed_not_a_number", {"--speed", "fast"}},
        BadCase{"short_negative", {"--short", "-1"}}, BadCase{"pieces_zero", {"--pieces", "0"}},
        BadCase{"extra_odd_digits", {"--extra", "5"}}, BadCase{"extra_not_hex", {"--extra", "zz"}},
        BadCase{"late_eighth_not_a_number", {"--late-eighth", "x"}},
        BadCase{"vanish_after_negative", {"--vanish-after", "-1"}},
        BadCase{"vanish_after_without_value", {"--vanish-after"}},
        BadCase{"com_and_link", {"--com", "2", "--link", "/tmp/x"}},
        BadCase{"state_without_value", {"--state"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimStateFileForCom, EachMeterOfARangeKeepsItsOwnFile)
{
    // The port goes in before the extension, so state.txt gives state.com3.txt. Only a dot inside
    // the file name starts an extension: the one in the folder /a.b does not, nor does the leading
    // dot of .state, and in both cases .com3 goes at the end.
    const std::pair<const char*, const char*> cases[] = {
        {"state.txt", "state.com3.txt"}, {"/var/lib/m/state.txt", "/var/lib/m/state.com3.txt"},
        {"state", "state.com3"},         {"/a.b/state", "/a.b/state.com3"},
        {".state", ".state.com3"},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(stateFileForCom(file, 3), expected) << file;
}

// The usage text lists the fault options from the table the parser goes by, in the columns
// the man page is made from.
TEST(SimUsage, ListsEveryFaultOptionInItsColumns)
{
    const std::string usage = usageText();
    const std::size_t start = usage.find("faults:\n");
    // The cut runs from the heading up to the --version line, which is why the --help line between
    // them belongs to the expected text. An option added to the faults must be added below as
    // well, in its place and with the same spacing.
    const std::string faults = usage.substr(start, usage.find("  --version") - start);
    EXPECT_EQ(faults,
              "faults:\n"
              "  --silent           never answer\n"
              "  --short N          send only the first N bytes of each reply\n"
              "  --pieces N         send replies in pieces of N bytes ...\n"
              "  --piece-gap MS     ... with a pause of MS milliseconds after each\n"
              "  --extra HEX        send these bytes after each reply (e.g. 55aa)\n"
              "  --late-eighth MS   send the clock reply's 8th byte MS milliseconds late\n"
              "  --no-eighth        send the clock reply without its 8th byte\n"
              "  --ignore-writes    take the commands that change the meter but keep the\n"
              "                     state as it was (clock, schedule, registers)\n"
              "  --vanish-after N   go away N bytes into a reply, as an adapter pulled out:\n"
              "                     the terminal closes and the link is removed\n"
              "  --help             show this text\n");
}

} // namespace
} // namespace sim
