/*
 * Checks the simulator's saved state at two levels: as text, through formatState and parseState,
 * and as files on disk, through saveStateFile, loadStateFile and keepAside. The text tests share
 * one known state, sample(), and its exact text, sampleText; the damage tests spoil one piece of
 * that text at a time. The file tests work in a temporary folder. Loading gives an empty result
 * for a missing file as well as for a damaged one, so the tests also look at the error text, which
 * tells the two apart.
 */
#include "sim/state_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Starts from demoState() and pins the values the tests rely on. The clock digits and the time
// point name the same moment: 1256139045 s is 2009-10-21 15:30:45 UTC, and the odd 123 ms show
// that milliseconds survive. dayBytes[3] appears as "1b", the fourth pair after "days=".
MeterState sample()
{
    MeterState s = demoState();
    s.clock = {{0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45},
               system_clock::time_point{milliseconds{1'256'139'045'123}}};
    s.summerTimeChangeover = false;
    s.dayBytes[3] = 0x1B;
    return s;
}

// The registers and switching times here come from demoState(), so changing its values means
// changing this text and the search strings in the damage cases.
const char* const sampleText = "# meter simulator state\n"
                               "total=000001234567\n"
                               "t1=0000617284\n"
                               "t2=0000308642\n"
                               "t3=0000185185\n"
                               "t4=0000123456\n"
                               "switching_times=07000700100010001700170021002100\n"
                               "days=d5e4e41be4e4d5\n"
                               "summer_time=0\n"
                               "clock=09102103153045\n"
                               "clock_set_at_ms=1256139045123\n";

TEST(SimStateText, FormatsEveryField)
{
    EXPECT_EQ(formatState(sample()), sampleText);
}

TEST(SimStateText, RoundTrips)
{
    const auto parsed = parseState(formatState(sample()));
    // Stops the test here on failure, because the next line dereferences the result.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, sample());
}

TEST(SimStateText, ToleratesCommentsBlanksSpacesAndUnknownKeys)
{
    std::string text = formatState(sample());
    text = "\n# hand-edited\nfuture_key=1\n" + text;
    // The 13 characters replaced are exactly "summer_time=0". The trailing \r stands for a line
    // that ends in CR LF.
    text.replace(text.find("summer_time=0"), 13, "  summer_time = 0\r");
    const auto parsed = parseState(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, sample());
}

// One way to spoil the text: the first occurrence of find is replaced by replaceWith. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct DamageCase {
    const char* name;
    const char* find;
    const char* replaceWith;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimDamagedState : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SimDamagedState, IsRefusedWithAReason)
{
    std::string text = formatState(sample());
    const auto& c = GetParam();
    const auto at = text.find(c.find);
    // If the format changes and the text to spoil is gone, the test fails here; replace() would
    // throw on npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.find).size(), c.replaceWith);
    std::string error;
    EXPECT_FALSE(parseState(text, &error));
    EXPECT_FALSE(error.empty());
}

// Each row breaks one rule and leaves the rest valid: the "not_hex" total keeps its 12 characters,
// and the bad clock only turns month 10 into 13. The last two rows would fit nanosecond time
// points, so they test the range limit itself: 7258118400001 is one millisecond past 2200-01-01
// 00:00 UTC.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimDamagedState,
    ::testing::Values(
        DamageCase{"missing_field", "t3=0000185185\n", ""},
        DamageCase{"short_register", "t1=0000617284", "t1=00006172"},
        DamageCase{"not_hex", "total=000001234567", "total=00000123456z"},
        DamageCase{"line_without_equals", "days=", "days"},
        DamageCase{"summer_not_flag", "summer_time=0", "summer_time=yes"},
        DamageCase{"clock_not_a_date", "clock=09102103153045", "clock=09132103153045"},
        DamageCase{"set_at_not_number", "clock_set_at_ms=1256139045123", "clock_set_at_ms=12x"},
        DamageCase{"set_at_overflow", "clock_set_at_ms=1256139045123",
                   "clock_set_at_ms=99999999999999999999999"},
        // Numbers that fit a long long but not the simulator's nanosecond time points.
        DamageCase{"set_at_largest", "clock_set_at_ms=1256139045123",
                   "clock_set_at_ms=9223372036854775807"},
        DamageCase{"set_at_smallest", "clock_set_at_ms=1256139045123",
                   "clock_set_at_ms=-9223372036854775807"},
        DamageCase{"set_at_before_1970", "clock_set_at_ms=1256139045123", "clock_set_at_ms=-1"},
        DamageCase{"set_at_after_2200", "clock_set_at_ms=1256139045123",
                   "clock_set_at_ms=7258118400001"}),
    [](const auto& info) { return std::string(info.param.name); });

class SimStateFile : public ::testing::Test {
protected:
    // Each test gets its own fixture object and so its own folder, which is removed with its
    // contents when the test ends.
    QTemporaryDir dir;
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(SimStateFile, MissingFileIsNoError)
{
    // Starts non-empty to prove that the load clears an old message.
    std::string error = "stale";
    EXPECT_FALSE(loadStateFile(path("none.txt"), &error));
    EXPECT_TRUE(error.empty());
}

TEST_F(SimStateFile, SavesAtomicallyAndLoadsBack)
{
    const std::string file = path("state.txt");
    std::string error;
    ASSERT_TRUE(saveStateFile(file, demoState(), &error)) << error;
    // The second save goes over an existing file, so the load must return sample() and not the
    // earlier demoState().
    ASSERT_TRUE(saveStateFile(file, sample(), &error)) << error;
    const auto loaded = loadStateFile(file, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, sample());
    // Only the state file is left: no temporary file stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"state.txt"});
}

TEST_F(SimStateFile, DamagedFileNamesItselfInTheError)
{
    const std::string file = path("state.txt");
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("total=12\n");
    // QFile buffers its writes; closing puts the text on disk before the load reads it.
    f.close();
    std::string error;
    EXPECT_FALSE(loadStateFile(file, &error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
}

TEST_F(SimStateFile, PipeIsRefusedWithoutWaitingForAWriter)
{
    const std::string file = path("state.txt");
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    std::string error;
    // The load runs on its own thread, so that a blocked open fails the test instead of hanging
    // it.
    auto load = std::async(std::launch::async, [&] { return loadStateFile(file, &error); });
    // A reader stuck in open is let go by a writer that opens and closes at once.
    bool blocked = false;
    while (load.wait_for(2s) != std::future_status::ready) {
        blocked = true;
        // With O_NONBLOCK this open fails at once when no reader has the pipe open, and the loop
        // tries again. Without this release the future would wait for its thread for ever.
        const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    // get() comes before error is read, since the other thread writes that string until it
    // finishes.
    EXPECT_FALSE(load.get());
    EXPECT_FALSE(blocked);
    EXPECT_NE(error.find("not a regular"), std::string::npos) << error;
}

TEST_F(SimStateFile, RejectedFilesAreKeptAsideWithoutReplacingEachOther)
{
    const std::string file = path("state.txt");
    // The file is flushed and closed when f goes out of scope, before keepAside touches it. The
    // lambda must return void because ASSERT_TRUE returns without a value.
    const auto write = [&file](const char* text) {
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    const auto read = [this](const char* name) {
        // The "<missing>" answer lets the last read prove that the rejected file was moved, not
        // copied.
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    std::string error;
    write("first");
    EXPECT_EQ(keepAside(file, &error), file + ".bad") << error;
    write("second");
    EXPECT_EQ(keepAside(file, &error), file + ".2.bad") << error;
    EXPECT_EQ(read("state.txt.bad"), "first");
    EXPECT_EQ(read("state.txt.2.bad"), "second");
    EXPECT_EQ(read("state.txt"), "<missing>");

    EXPECT_FALSE(keepAside(path("none.txt"), &error));
    EXPECT_NE(error.find("none.txt"), std::string::npos) << error;
}

TEST_F(SimStateFile, SaveIntoMissingFolderFailsAndSaysWhy)
{
    std::string error;
    EXPECT_FALSE(saveStateFile(path("no/such/folder/state.txt"), sample(), &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace sim
