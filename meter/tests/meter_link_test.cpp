#include "fake_comm.h"
#include "meter/commands.h"
#include "meter/meter_link.h"
#include "qstring_printer.h"
#include "ui/testing/recording_services.h"

#include <gtest/gtest.h>

namespace meter {
namespace {

using testing::FakeComm;
using testing::PumpIntoFake;

class LinkTest : public ::testing::Test {
protected:
    LinkTest()
    {
        messages.onShow = [this] {
            busyCursorAtMessages.push_back(QGuiApplication::overrideCursor() != nullptr);
        };
    }

    void openPort()
    {
        comm.setPortOpen(true);
        comm.opens = 0;
    }
    void expectOneLinkError(const QString& prompt = QStringLiteral("Ошибка связи!"))
    {
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].prompt, prompt);
        EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Information);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error"));
        EXPECT_EQ(busyCursorAtMessages, std::vector<bool>{false});
        EXPECT_EQ(enables, std::vector<bool>{true});
        EXPECT_FALSE(comm.open);
    }

    FakeComm comm;
    PumpIntoFake pump{comm};
    ui::testing::RecordingMessageBox messages;
    std::vector<bool> busyCursorAtMessages;
    std::vector<bool> enables;
    MeterLink link{comm, [this](bool enabled) { enables.push_back(enabled); }};
};

struct PortRow {
    PortChoice choice;
    std::vector<QString> settings;
    std::vector<int> ports;
};

void PrintTo(const PortRow& row, std::ostream* os)
{
    *os << "com" << row.choice.com << " rate" << row.choice.rate;
}

class MyPortTest : public LinkTest, public ::testing::WithParamInterface<PortRow> {};

TEST_P(MyPortTest, WritesDefaultThenPortThenSpeed)
{
    link.MyPort(GetParam().choice);
    EXPECT_EQ(comm.settingsWritten, GetParam().settings);
    EXPECT_EQ(comm.portsWritten, GetParam().ports);
}

const QString k600 = QStringLiteral("600,N,8,1");

INSTANTIATE_TEST_SUITE_P(
    Choices, MyPortTest,
    ::testing::Values(PortRow{{1, 1}, {k600, QStringLiteral("600,n,8,1")}, {1}},
                      PortRow{{2, 2}, {k600, QStringLiteral("1200,n,8,1")}, {2}},
                      PortRow{{3, 3}, {k600, QStringLiteral("2400,n,8,1")}, {3}},
                      PortRow{{4, 4}, {k600, QStringLiteral("4800,n,8,1")}, {4}},
                      // the one speed with odd parity
                      PortRow{{2, 5}, {k600, QStringLiteral("9600,O,8,1")}, {2}},
                      // no option selected: the property keeps what it had
                      PortRow{{0, 0}, {k600}, {}}, PortRow{{5, 6}, {k600}, {}}));

TEST_F(LinkTest, BufferedReplyStillCostsOnePump)
{
    openPort();
    comm.buffer = QByteArray(64, '\x11');
    EXPECT_TRUE(link.WaitReply(64, kCurrentDataPollLimit));
    EXPECT_EQ(comm.pumps, 1);
    EXPECT_EQ(comm.bufferCountReads, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinkTest, GivesUpOnPollLimitWithoutLookingAtTheBuffer)
{
    openPort();
    EXPECT_FALSE(link.WaitReply(64, 1000));
    EXPECT_EQ(comm.pumps, 1000);
    EXPECT_EQ(comm.bufferCountReads, 999);
    expectOneLinkError();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LinkTest, ReplyCompletingOnTheLastPollIsTooLate)
{
    openPort();
    comm.arrivals = {{1000, QByteArray(64, '\x11')}};
    EXPECT_FALSE(link.WaitReply(64, 1000));
    expectOneLinkError();
}

TEST_F(LinkTest, ReplyCompletingOnThePollBeforeTheLastIsTaken)
{
    openPort();
    comm.arrivals = {{999, QByteArray(64, '\x11')}};
    EXPECT_TRUE(link.WaitReply(64, 1000));
    EXPECT_EQ(comm.pumps, 999);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinkTest, PiecesCompleteTheReplyAndTheCursorIsBusyMeanwhile)
{
    openPort();
    comm.arrivals = {
        {3, QByteArray(20, 'a')}, {10, QByteArray(20, 'b')}, {50, QByteArray(24, 'c')}};
    EXPECT_TRUE(link.WaitReply(64, kCurrentDataPollLimit));
    EXPECT_EQ(comm.pumps, 50);
    EXPECT_TRUE(comm.busyCursorOnEveryPump);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LinkTest, ReadReplyTakesOneByteAtATimeAndLeavesTheRest)
{
    openPort();
    comm.buffer = QByteArray::fromHex("000102ff") + QByteArray(62, '\x80');
    const QByteArray reply = link.ReadReply(64);
    EXPECT_EQ(comm.InputLen(), 1);
    EXPECT_EQ(reply.size(), 64);
    EXPECT_EQ(reply.left(4), QByteArray::fromHex("000102ff"));
    EXPECT_EQ(comm.buffer.size(), 2);
}

TEST_F(LinkTest, PauseLoopDoesNotPump)
{
    link.PauseLoop(100);
    EXPECT_EQ(comm.pumps, 0);
}

TEST_F(LinkTest, SendByteSendsAnyValueUnchanged)
{
    openPort();
    for (int value = 0; value <= 255; ++value)
        link.SendByte(static_cast<std::uint8_t>(value));
    ASSERT_EQ(comm.sent.size(), 256);
    for (int value = 0; value <= 255; ++value)
        EXPECT_EQ(static_cast<std::uint8_t>(comm.sent[value]), value);
}

// A 64-byte current-data block with something in every part.
QByteArray sampleBlock()
{
    return QByteArray::fromHex("0000 0700 0000 1000 0000 1700 0000 2100" // t1..t4
                               "00 E4 E4 E4 E4 E4 55"                    // Sunday..Saturday
                               "00"
                               "000001234567"                                // total
                               "0000012345 0000000000 0000000000 0000000000" // T1..T4
                               "0000000000000000000000000000");
}

TEST_F(LinkTest, CurrentDataReadSendsC5AndDecodes)
{
    const QByteArray block = sampleBlock();
    ASSERT_EQ(block.size(), kCurrentDataSize);
    comm.arrivals = {{2, block.left(30)}, {7, block.mid(30) + QByteArray(3, '\x99')}};
    const auto data = readCurrentData(link, {2, 1}, QLocale::c());
    ASSERT_TRUE(data);
    EXPECT_EQ(comm.sent, QByteArray(1, '\xC5'));
    EXPECT_EQ(comm.portsWritten, std::vector<int>{2});
    EXPECT_FALSE(comm.open);
    EXPECT_EQ(data->TimeT[2], QStringLiteral("17:00"));
    EXPECT_EQ(data->TarAll, QStringLiteral("12345.67"));
    EXPECT_EQ(data->Tar[0], QStringLiteral("123.45"));
    EXPECT_EQ(data->Text[0], QStringLiteral("T1-T2-T3-T4"));
    EXPECT_EQ(data->Text[5], QStringLiteral("T2-T2-T2-T2"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(enables.empty());
}

TEST_F(LinkTest, CurrentDataReadOf63BytesFailsAfterTheLimit)
{
    comm.arrivals = {{5, sampleBlock().left(63)}};
    EXPECT_FALSE(readCurrentData(link, {1, 1}, QLocale::c()));
    EXPECT_EQ(comm.pumps, kCurrentDataPollLimit);
    expectOneLinkError();
}

TEST_F(LinkTest, PortThatDoesNotOpenIsALinkErrorWithItsReason)
{
    comm.failOpenWith = QStringLiteral("COM3 (/dev/ttyS2): устройство не найдено");
    EXPECT_FALSE(readCurrentData(link, {3, 1}, QLocale::c()));
    EXPECT_FALSE(readClock(link, {3, 1}));
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].prompt,
              QStringLiteral("Ошибка связи!\nCOM3 (/dev/ttyS2): устройство не найдено"));
    EXPECT_EQ(messages.shown[1].kind, ui::MessageKind::Information);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Error"));
    EXPECT_TRUE(comm.sent.isEmpty());
    EXPECT_EQ(comm.pumps, 0);
    EXPECT_EQ(enables, (std::vector<bool>{true, true}));
}

const QByteArray kClock = QByteArray::fromHex("09102103153045");

TEST_F(LinkTest, ClockReadTakesTheSummerByteRightBehindTheClock)
{
    comm.arrivals = {{4, kClock}, {6, QByteArray(1, '\x01')}};
    const auto clock = readClock(link, {1, 5});
    ASSERT_TRUE(clock);
    EXPECT_EQ(comm.sent, QByteArray(1, '\xA5'));
    EXPECT_FALSE(comm.open);
    EXPECT_EQ(clock->Year, QStringLiteral("2009"));
    EXPECT_EQ(clock->Hour, QStringLiteral("15"));
    EXPECT_TRUE(clock->SummerHr);
}

TEST_F(LinkTest, ClockReadWithoutSummerByteCountsOff)
{
    comm.arrivals = {{4, kClock}};
    const auto clock = readClock(link, {1, 5});
    ASSERT_TRUE(clock);
    EXPECT_FALSE(clock->SummerHr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LinkTest, ClockReadOfSixBytesFailsAfterTheLimit)
{
    comm.arrivals = {{4, kClock.left(6)}};
    EXPECT_FALSE(readClock(link, {1, 1}));
    EXPECT_EQ(comm.pumps, kClockPollLimit);
    expectOneLinkError();
}

} // namespace
} // namespace meter
