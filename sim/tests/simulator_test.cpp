/*
 * Runs a Simulator inside the test on a pseudo-terminal and talks to it through TestPort as a
 * client program would. A fixture test calls start() first, which loads a fixed state and opens
 * the port; it then writes command bytes and reads the reply, or uses send() for commands that
 * give none. The meter works at its own pace beside the test, so changes are awaited or polled
 * for, and silence is shown by waiting. The later tests cover who owns the COM link and how the
 * state file follows the meter.
 */
#include "sim/line_speed.h"
#include "sim/meter_protocol.h"
#include "sim/simulator.h"
#include "sim/state_file.h"
#include "sim/testing/heard_nothing.h"
#include "test_port.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <unistd.h>

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testing::TestPort;

// Fast enough that no test waits on the wire; timing is the benchmark's job.
constexpr int fastBaud = 115200;
// The limit for replies that should come. Tests that expect silence wait out shorter times of
// their own.
constexpr auto replyWait = 2000ms;

// Gives the total six distinct digits pairs and switches the changeover on, so that clearing
// either by a command is visible.
MeterState fixedState()
{
    MeterState s = demoState();
    s.total = {0x00, 0x09, 0x87, 0x65, 0x43, 0x21};
    s.summerTimeChangeover = true;
    return s;
}

Bytes block(const MeterState& s)
{
    const auto b = currentDataBlock(s);
    return {b.begin(), b.end()};
}

// Returns the text of the link without resolving it, so dangling and relative targets can be
// compared as written. A missing path or one that is not a link gives an empty string.
std::string linkTarget(const std::string& path)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    return n < 0 ? std::string() : std::string(buffer, std::size_t(n));
}

class SimMeterOnPty : public ::testing::Test {
protected:
    void start(Options options = {})
    {
        // 600 is the default of Options and is taken here as "no speed chosen". A test therefore
        // cannot run at 600 through this helper.
        if (options.speed == 600)
            options.speed = fastBaud;
        // Replaces any state the test put into its options. A test that wants another starting
        // state supplies a state file, which takes precedence.
        options.state = fixedState();
        meter = std::make_unique<Simulator>(std::move(options));
        std::string error;
        ASSERT_TRUE(meter->start(&error)) << error;
        port = std::make_unique<TestPort>(meter->slavePath(), meter->speed());
        ASSERT_TRUE(port->isOpen());
    }

    // Sends a writing command and waits until the meter has taken it.
    void send(const Bytes& bytes)
    {
        // The record of received bytes keeps growing, so the wait is for the old count plus the
        // new bytes. It works only at matching speeds: bytes heard as noise are not recorded, and
        // the wait would time out.
        const auto before = meter->receivedBytes().size();
        port->write(bytes);
        ASSERT_TRUE(meter->waitForReceived(before + bytes.size(), replyWait));
    }

    // Destruction runs in reverse: the port closes first, then the meter goes, and the folder with
    // its link and state file is removed last.
    QTemporaryDir dir;
    std::unique_ptr<Simulator> meter;
    std::unique_ptr<TestPort> port;
};

TEST_F(SimMeterOnPty, CurrentDataRequestGetsTheBlock)
{
    start();
    port->write({0xC5});
    EXPECT_EQ(port->read(64, replyWait), block(fixedState()));
    EXPECT_EQ(meter->receivedBytes(), Bytes{0xC5});
}

// The check the programs' tests make for "nothing was sent": a byte sent before it is seen
// however late the meter takes it.
TEST_F(SimMeterOnPty, MarkerTellsWhetherTheMeterHeardAnything)
{
    start();
    EXPECT_TRUE(sim::testing::heardNothing(*meter));
    // Empties the record, so the second check judges only what is written after this point.
    meter->clearReceived();
    port->write({0xA5});
    EXPECT_FALSE(sim::testing::heardNothing(*meter));
}

TEST_F(SimMeterOnPty, SpeedMismatchIsNoiseAndSilence)
{
    start();
    // Only the program's side changes speed; the meter stays at 115200. Bytes sent now must
    // neither be answered nor appear in the record.
    port->setBaud(57600);
    port->write({0xC5, 0xA5});
    EXPECT_TRUE(port->readFor(300ms).empty());
    EXPECT_TRUE(meter->receivedBytes().empty());

    // The noise left nothing behind: at the right speed the meter answers.
    port->setBaud(fastBaud);
    port->write({0xC5});
    EXPECT_EQ(port->read(64, replyWait), block(fixedState()));
}

// Noise in the middle of a command breaks it: the data bytes after the noise start nothing,
// where without it they would have completed a valid clock setting.
TEST_F(SimMeterOnPty, BytesAtTheWrongSpeedBreakACommandInProgress)
{
    start();
    const MeterClock clockBefore = meter->state().clock;
    // A clock setting is 0xC6 and seven data bytes. Three are sent here and four after the noise,
    // exactly enough to complete it if the noise were ignored.
    send({0xC6, 0x09, 0x10, 0x21});
    port->setBaud(57600);
    // Written directly and not with send(), which would wait for a byte the meter never records.
    port->write({0x00});
    std::this_thread::sleep_for(300ms); // the meter takes the byte while the speeds differ
    port->setBaud(fastBaud);
    send({0x03, 0x15, 0x30, 0x45});
    EXPECT_EQ(meter->state().clock, clockBefore);
}

// The meter turns to a new request at once: the rest of the reply it was sending never comes.
TEST_F(SimMeterOnPty, NewCommandCancelsTheReplyStillGoingOut)
{
    start();
    // Setting the seconds to zero leaves almost a minute in which the first six bytes of the clock
    // reply cannot change.
    send({0xC6, 0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x00});
    Faults f;
    f.pieceBytes = 16;
    f.pieceGapMs = 500;
    meter->setFaults(f);
    port->write({0xC5});
    // One piece of 16 has been read, so 48 bytes are still waiting to go out, with 500 ms between
    // pieces.
    ASSERT_EQ(port->read(16, replyWait).size(), 16u);
    port->write({0xA5});
    const Bytes clock = port->read(8, replyWait);
    ASSERT_EQ(clock.size(), 8u);
    EXPECT_EQ(Bytes(clock.begin(), clock.begin() + 6), (Bytes{0x09, 0x10, 0x21, 0x03, 0x15, 0x30}));
    // 1200 ms spans two of the gaps, so a reply that had not been cancelled would have shown
    // itself.
    EXPECT_TRUE(port->readFor(1200ms).empty()) << "the rest of the current data came";
}

TEST_F(SimMeterOnPty, ChangedSpeedTakesEffect)
{
    start();
    ASSERT_TRUE(meter->setSpeed(57600));
    // A refused speed must leave the current one in force, as the next line checks.
    EXPECT_FALSE(meter->setSpeed(14400));
    EXPECT_EQ(meter->speed(), 57600);
    // The program is still at the old speed, so its request is noise until it changes over too.
    port = std::make_unique<TestPort>(meter->slavePath(), fastBaud);
    port->write({0xC5});
    EXPECT_TRUE(port->readFor(200ms).empty());
    port->setBaud(57600);
    port->write({0xC5});
    EXPECT_EQ(port->read(64, replyWait).size(), 64u);
}

TEST_F(SimMeterOnPty, SetClockThenReadItBack)
{
    start();
    // The setting has no changeover byte. The eighth byte of the reply below comes from the fixed
    // state.
    send({0xC6, 0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45});
    port->write({0xA5});
    const Bytes reply = port->read(8, replyWait);
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 6), (Bytes{0x09, 0x10, 0x21, 0x03, 0x15, 0x30}));
    // The clock runs on: a second may have passed since the setting.
    EXPECT_TRUE(reply[6] == 0x45 || reply[6] == 0x46) << int(reply[6]);
    EXPECT_EQ(reply[7], 0x01);
}

TEST_F(SimMeterOnPty, WritingCommandsShowInLaterReadings)
{
    start();
    // 23 bytes, which together with the command byte 0xC4 make a write of 24.
    const Bytes record{0x06, 0x00, 0x06, 0x00, 0x09, 0x00, 0x09, 0x00, 0x19, 0x00, 0x19, 0x00,
                       0x23, 0x00, 0x23, 0x00, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40};
    Bytes write{0xC4};
    write.insert(write.end(), record.begin(), record.end());
    send(write);
    send({0xC3});
    send({0x22});
    // Unlike the two single-byte commands before it, 0x4A takes a data byte; 0x00 switches the
    // changeover off.
    send({0x4A, 0x00});

    port->write({0xC5});
    const Bytes data = port->read(64, replyWait);
    ASSERT_EQ(data.size(), 64u);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 23), record);
    // The 26 bytes from offset 24 to 49 must have been zeroed by the commands sent after the
    // record.
    EXPECT_EQ(Bytes(data.begin() + 24, data.begin() + 50), Bytes(26, 0x00));

    port->write({0xA5});
    const Bytes clock = port->read(8, replyWait);
    ASSERT_EQ(clock.size(), 8u);
    EXPECT_EQ(clock[7], 0x00);
    EXPECT_FALSE(meter->state().summerTimeChangeover);
}

TEST_F(SimMeterOnPty, StalledCommandIsDroppedAndTheNextOneServed)
{
    Options options;
    options.commandTimeout = 200ms;
    start(options);
    const MeterClock clockBefore = meter->state().clock;
    send({0xC6, 0x09, 0x10, 0x21});
    // Three times the command timeout. Without the drop, 0xC5 would count as the fourth data byte
    // of the clock setting and get no reply.
    std::this_thread::sleep_for(600ms);
    port->write({0xC5});
    EXPECT_EQ(port->read(64, replyWait), block(fixedState()));
    EXPECT_EQ(meter->state().clock, clockBefore);
}

TEST_F(SimMeterOnPty, BytesLeftUnreadAtClosingAreLost)
{
    start();
    Faults faults;
    faults.extraTrailingBytes = {0x55, 0xAA};
    meter->setFaults(faults);
    port->write({0xC5});
    // Reads the block alone and leaves 0x55 and 0xAA for the terminal to hold.
    ASSERT_EQ(port->read(64, replyWait).size(), 64u);
    std::this_thread::sleep_for(100ms); // the trailing bytes arrive and stay unread
    port->close();
    std::this_thread::sleep_for(100ms); // the meter takes note of the closing

    // Opened anew, the port starts empty, as the program finds it each time.
    port = std::make_unique<TestPort>(meter->slavePath(), fastBaud);
    port->write({0xC5});
    EXPECT_EQ(port->read(64, replyWait), block(fixedState()));
}

TEST_F(SimMeterOnPty, LateEighthByteAfterClosingIsLost)
{
    start();
    Faults faults;
    faults.lateEighthByteMs = 300;
    meter->setFaults(faults);
    port->write({0xA5});
    // Seven bytes come at once and the eighth 300 ms later, so the port closes while it is still
    // pending.
    ASSERT_EQ(port->read(7, replyWait).size(), 7u);
    port->close();
    std::this_thread::sleep_for(500ms); // past the time the 8th byte was due

    port = std::make_unique<TestPort>(meter->slavePath(), fastBaud);
    port->write({0xC5});
    // A late byte that survived the closing would stand before the block and shift the comparison.
    EXPECT_EQ(port->read(64, replyWait), block(fixedState()));
}

TEST_F(SimMeterOnPty, ProgramClosingItsPortDoesNotStopTheMeter)
{
    start();
    // Each round leaves the terminal with no program on it, and the reply in the next round shows
    // that the meter carried on.
    for (int round = 0; round < 3; ++round) {
        port = std::make_unique<TestPort>(meter->slavePath(), fastBaud);
        port->write({0xC5});
        EXPECT_EQ(port->read(64, replyWait).size(), 64u) << round;
        port->close();
    }
}

struct FaultCase {
    const char* name;
    Faults faults;
    // The length of the reply to a current data request, which is 64 bytes when healthy.
    std::size_t expectedBytes;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the fixture to the parameter, so these cases use the same start() and port as the plain
// tests.
class SimFaultOnPty : public SimMeterOnPty, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SimFaultOnPty, CurrentDataReplyHasTheFaultedLength)
{
    start();
    meter->setFaults(GetParam().faults);
    port->write({0xC5});
    // Asks for one byte more than is due, so that a surplus byte is caught and not left unread.
    const Bytes reply = port->read(GetParam().expectedBytes + 1, 300ms);
    ASSERT_EQ(reply.size(), GetParam().expectedBytes);
    const Bytes healthy = block(fixedState());
    // Limits the comparison to bytes of the block itself: 64 of the 67 with trailing bytes, and
    // none for the silent meter.
    const std::size_t common = std::min<std::size_t>(reply.size(), 64);
    EXPECT_TRUE(std::equal(reply.begin(), reply.begin() + common, healthy.begin()));
}

Faults silent()
{
    Faults f;
    f.silent = true;
    return f;
}

// n is the number of bytes that are sent, so 63 loses just the last one.
Faults shortReply(int n)
{
    Faults f;
    f.shortReplyBytes = n;
    return f;
}

Faults trailing()
{
    Faults f;
    f.extraTrailingBytes = {0x01, 0x02, 0x03};
    return f;
}

// 64 bytes make seven pieces and six gaps, about 30 ms in all, well within the 300 ms the test
// allows.
Faults inPieces()
{
    Faults f;
    f.pieceBytes = 10;
    f.pieceGapMs = 5;
    return f;
}

INSTANTIATE_TEST_SUITE_P(Cases, SimFaultOnPty,
                         ::testing::Values(FaultCase{"healthy", {}, 64},
                                           FaultCase{"silent", silent(), 0},
                                           FaultCase{"short", shortReply(63), 63},
                                           FaultCase{"trailing", trailing(), 67},
                                           FaultCase{"pieces", inPieces(), 64}),
                         [](const auto& info) { return std::string(info.param.name); });

// An adapter pulled out mid-reply: the bytes before the cut at most, then the terminal hangs
// up and the name the program opened it by is gone.
TEST_F(SimMeterOnPty, MeterThatVanishesMidReplyHangsUpAndTakesItsLinkAway)
{
    Options options;
    options.linkPath = dir.filePath("com2").toStdString();
    options.faults.vanishAfterBytes = 5;
    start(options);
    const QString link = QString::fromStdString(options.linkPath);
    ASSERT_TRUE(QFileInfo(link).isSymLink());
    port->write({0xC5});
    // An upper bound only, because the hang-up may discard bytes that were sent but not yet read.
    EXPECT_LE(port->read(64, 300ms).size(), 5u);
    const auto deadline = std::chrono::steady_clock::now() + replyWait;
    // The meter removes the link in its own time after the cut, so the test polls up to a
    // deadline.
    while (QFileInfo(link).isSymLink() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    // Stopping a meter that has already vanished must work too and must not bring the link back.
    meter->stop();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST_F(SimMeterOnPty, SilentMeterStillObeys)
{
    start();
    meter->setFaults(silent());
    // Silence stops only the replies. send() waits for the bytes to be received, so it works here
    // as usual.
    send({0x4A, 0x00});
    EXPECT_FALSE(meter->state().summerTimeChangeover);
}

TEST_F(SimMeterOnPty, MeterThatIgnoresWritesHearsThemAndStillAnswers)
{
    start();
    Faults faults;
    faults.ignoresWrites = true;
    meter->setFaults(faults);
    // Four commands in a row: 0x4A with its data byte, 0xC3, 0x22, and a whole clock setting,
    // twelve bytes in all. Each would change the state of a healthy meter.
    const Bytes writes{0x4A, 0x00, 0xC3, 0x22, 0xC6, 0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45};
    send(writes);
    EXPECT_EQ(meter->state(), fixedState());
    EXPECT_EQ(meter->receivedBytes(), writes);
    port->write({0xC5});
    EXPECT_EQ(port->read(64, replyWait), block(fixedState()));
}

// The terminal delivers at once what a wire delivers a byte time at a time: the clock counts
// as set when the block's last byte would have arrived.
TEST_F(SimMeterOnPty, ClockIsSetAsOfTheArrivalOfTheLastByteOnTheWire)
{
    Options options;
    // Slow enough for the wire time to be measurable, and not 600, which start() would replace.
    options.speed = 1200;
    start(options);
    // Taken before the bytes are sent, so the lower bound below holds however long the sending
    // takes.
    const auto written = std::chrono::system_clock::now();
    send({0xC6, 0x09, 0x10, 0x21, 0x03, 0x15, 0x30, 0x45});
    const auto setAt = meter->state().clock.setAt;
    // The command and its seven data bytes at ten bits each: 80 bits at 1200 baud, about 66.7 ms.
    const auto wire = 8 * byteDuration(1200);
    EXPECT_GE(setAt, written + wire);
    // The extra 100 ms allow for delays in scheduling the meter's work.
    EXPECT_LT(setAt, written + wire + 100ms);
}

TEST_F(SimMeterOnPty, PiecesArriveWithPausesBetween)
{
    start();
    Faults f;
    f.pieceBytes = 16;
    f.pieceGapMs = 500;
    meter->setFaults(f);
    port->write({0xC5});
    EXPECT_EQ(port->read(16, replyWait).size(), 16u);
    // This pause lies well inside the 500 ms gap after the first piece.
    EXPECT_TRUE(port->readFor(100ms).empty());
    // The other 48 bytes are three pieces, each after its gap, so they need about 1500 ms of the
    // 3000 allowed.
    EXPECT_EQ(port->read(48, 3000ms).size(), 48u);
}

TEST_F(SimMeterOnPty, LateEighthClockByteComesAfterTheDelay)
{
    start();
    Faults f;
    f.lateEighthByteMs = 500;
    meter->setFaults(f);
    port->write({0xA5});
    EXPECT_EQ(port->read(7, replyWait).size(), 7u);
    EXPECT_TRUE(port->readFor(100ms).empty());
    // The last byte is the changeover flag, which the fixed state has switched on.
    EXPECT_EQ(port->read(1, replyWait), Bytes{0x01});
}

TEST_F(SimMeterOnPty, MissingEighthClockByte)
{
    start();
    Faults f;
    f.noEighthByte = true;
    meter->setFaults(f);
    port->write({0xA5});
    // Asks for all eight, so the seven show that the last one did not come within the wait.
    EXPECT_EQ(port->read(8, 300ms).size(), 7u);
}

TEST_F(SimMeterOnPty, LinkIsMadeAndRemoved)
{
    Options options;
    options.linkPath = dir.filePath("com2").toStdString();
    // start() takes its options by value, so linkPath can still be used here after the meter has
    // been given its copy.
    start(options);
    EXPECT_EQ(meter->linkPath(), options.linkPath);
    EXPECT_EQ(linkTarget(options.linkPath), meter->slavePath());

    TestPort viaLink(options.linkPath, fastBaud);
    viaLink.write({0xC5});
    EXPECT_EQ(viaLink.read(64, replyWait).size(), 64u);

    meter->stop();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(options.linkPath)));
}

TEST_F(SimMeterOnPty, LinkToAGoneTerminalIsReplaced)
{
    const std::string link = dir.filePath("com2").toStdString();
    // The target has the form of a pseudo-terminal's name but no such terminal exists. That makes
    // the link a simulator's leftover, which may be replaced.
    ASSERT_EQ(::symlink("/dev/pts/999999", link.c_str()), 0);
    Options options;
    options.linkPath = link;
    start(options);
    EXPECT_EQ(linkTarget(link), meter->slavePath());
}

TEST_F(SimMeterOnPty, LinkHeldByARunningMeterIsLeftToIt)
{
    Options options;
    options.linkPath = dir.filePath("com2").toStdString();
    start(options);
    Options secondOptions;
    // Set by hand, because this meter is started directly and not through the fixture.
    secondOptions.speed = fastBaud;
    secondOptions.linkPath = options.linkPath;
    Simulator second(secondOptions);
    std::string error;
    EXPECT_FALSE(second.start(&error));
    EXPECT_NE(error.find("running simulator"), std::string::npos) << error;
    EXPECT_EQ(linkTarget(options.linkPath), meter->slavePath());

    // The failed attempt must not have changed the ownership: the first meter still removes its
    // own link.
    meter->stop();
    EXPECT_EQ(linkTarget(options.linkPath), "");
}

TEST_F(SimMeterOnPty, LinkRetakenByItsOwnerSurvivesTheStoppedMeter)
{
    Options options;
    options.linkPath = dir.filePath("com2").toStdString();
    start(options);
    // Nothing exists at this path; only the text of the link is compared.
    const std::string other = dir.filePath("elsewhere").toStdString();
    ASSERT_EQ(::unlink(options.linkPath.c_str()), 0);
    ASSERT_EQ(::symlink(other.c_str(), options.linkPath.c_str()), 0);

    // The link no longer leads to this meter's terminal, so stopping must not remove it, although
    // it has the name the meter once used.
    meter->stop();
    EXPECT_EQ(linkTarget(options.linkPath), other);
}

TEST(SimMeterLink, FilesThatAreNotLinksAreNotReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("com2");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    Options options;
    options.linkPath = path.toStdString();
    // Built directly, because the fixture's start() asserts success and here the start has to
    // fail.
    Simulator meter(options);
    std::string error;
    EXPECT_FALSE(meter.start(&error));
    EXPECT_NE(error.find("not a link"), std::string::npos) << error;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
}

// Links the user made: an adapter's by-id name (plugged in or not), a real device, a
// dangling name. Each stays exactly as it was.
TEST(SimMeterLink, LinksNotToASimulatorsTerminalAreNotReplaced)
{
    // The last target begins like a terminal's name but resolves to /dev/null, so looking at the
    // prefix alone would be wrong. "ttyUSB0" is a relative name that leads nowhere.
    const char* const targets[] = {
        "/dev/null",           "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
        "/nonexistent/device", "ttyUSB0",
        "/dev/pts/../null",
    };
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        QTemporaryDir dir;
        const std::string link = dir.filePath("com1").toStdString();
        ASSERT_EQ(::symlink(target, link.c_str()), 0);
        Options options;
        options.linkPath = link;
        Simulator meter(options);
        std::string error;
        EXPECT_FALSE(meter.start(&error));
        EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
        EXPECT_EQ(linkTarget(link), target);
    }
}

TEST_F(SimMeterOnPty, StateFileIsLoadedAndKeptUpToDate)
{
    const std::string file = dir.filePath("state.txt").toStdString();
    MeterState saved = fixedState();
    // Makes the file differ from the state given in the options, so the comparison after the start
    // shows that the file wins.
    saved.tariffs[2] = {0x00, 0x00, 0x00, 0x00, 0x77};
    std::string error;
    ASSERT_TRUE(saveStateFile(file, saved, &error)) << error;

    Options options;
    options.stateFile = file;
    start(options);
    EXPECT_EQ(meter->state(), saved);

    send({0xC3, 0x22});
    // The file follows each change; it is written right after the command.
    std::optional<MeterState> onDisk;
    // Tries for about two seconds. A load that fails on the way is simply repeated, and the 0x77
    // turning to zero marks the new content.
    for (int i = 0; i < 100; ++i) {
        onDisk = loadStateFile(file, &error);
        if (onDisk && onDisk->tariffs[2][4] == 0)
            break;
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(*onDisk, meter->state());

    send({0x4A, 0x00});
    // No polling this time: the last change must be in the file by the time stop() returns.
    meter->stop();
    onDisk = loadStateFile(file, &error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_FALSE(onDisk->summerTimeChangeover);
}

TEST_F(SimMeterOnPty, DamagedStateFileFallsBackAndSaysSo)
{
    const QString file = dir.filePath("state.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A key the state file uses, with a value that cannot be read.
    f.write("total=garbage\n");
    f.close();

    Options options;
    options.stateFile = file.toStdString();
    ::testing::internal::CaptureStderr();
    // The complaint is written during the start, so the capture has to surround this call.
    start(options);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(options.stateFile), std::string::npos) << said;
    // The fallback is the state from the options, which start() has set to the fixed one.
    EXPECT_EQ(meter->state(), fixedState());
}

} // namespace
} // namespace sim
