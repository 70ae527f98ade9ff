/*
 * Tests MeterLink and the commands built on it without a device or real waiting. FakeComm plays
 * the port and records what was done to it, while FakeLinkHost turns each pump into one poll slot
 * and delivers the bytes scripted for that pump, so a test can say exactly on which poll something
 * arrives. Tests of WaitReply and SendByte open the port themselves; the read and write commands
 * open and close it on their own. A LinkStatus that holds a value is an error, so EXPECT_FALSE on
 * one means success.
 */
#include "fake_comm.h"
#include "meter/commands.h"
#include "meter/meter_link.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <string>

namespace meter {
namespace {

using testing::FakeComm;
using testing::FakeLinkHost;

class LinkTest : public ::testing::Test {
protected:
    void openPort()
    {
        comm.setPortOpen(true);
        // Forgets this opening, so that opens counts just those made by the link.
        comm.opens = 0;
    }
    // Giving up must close the port and end the wait it began, besides reporting the fault.
    void expectNoReply(const LinkStatus& status)
    {
        ASSERT_TRUE(status);
        EXPECT_EQ(status->fault, LinkFault::NoReply);
        EXPECT_EQ(linkErrorText(*status), QStringLiteral("Ошибка связи!"));
        EXPECT_FALSE(comm.open);
        EXPECT_EQ(host.waitsBegun, host.waitsEnded);
    }

    FakeComm comm;
    // Host and link keep using the members above them, so the order of these three declarations
    // matters.
    FakeLinkHost host{comm};
    MeterLink link{comm, host};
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
    // The fake records settings and port numbers in separate lists, so each is compared in its own
    // order.
    EXPECT_EQ(comm.settingsWritten, GetParam().settings);
    EXPECT_EQ(comm.portsWritten, GetParam().ports);
}

// The default is spelled with a capital N and the chosen 600 with a small one, which lets the
// first row tell the two writes apart.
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
                      PortRow{{0, 0}, {k600}, {}}, PortRow{{5, 6}, {k600}, {}}),
    [](const auto& info) {
        return "Com" + std::to_string(info.param.choice.com) + "Rate" +
               std::to_string(info.param.choice.rate);
    });

TEST_F(LinkTest, BufferedReplyStillCostsOnePump)
{
    openPort();
    // Filled after openPort, because opening the fake port empties its buffer.
    comm.buffer = QByteArray(64, '\x11');
    EXPECT_FALSE(link.WaitReply(64, kCurrentDataPollLimit));
    // The wait pumps first and looks at the buffer afterwards, even if the reply is already there.
    EXPECT_EQ(host.pumps, 1);
    EXPECT_EQ(comm.bufferCountReads, 1);
}

TEST_F(LinkTest, GivesUpOnPollLimitWithoutLookingAtTheBuffer)
{
    openPort();
    expectNoReply(link.WaitReply(64, 1000));
    EXPECT_EQ(host.pumps, 1000);
    // Each round pumps, then checks the limit, then counts the buffer. Round 1000 stops at the
    // limit, which leaves 999 counts.
    EXPECT_EQ(comm.bufferCountReads, 999);
}

TEST_F(LinkTest, ReplyCompletingOnTheLastPollIsTooLate)
{
    openPort();
    comm.arrivals = {{1000, QByteArray(64, '\x11')}};
    // NoReply and not ShortReply: the last count, on poll 999, was still 0, and the 64 bytes of
    // poll 1000 are never looked at.
    expectNoReply(link.WaitReply(64, 1000));
}

TEST_F(LinkTest, ReplyCompletingOnThePollBeforeTheLastIsTaken)
{
    openPort();
    comm.arrivals = {{999, QByteArray(64, '\x11')}};
    EXPECT_FALSE(link.WaitReply(64, 1000));
    EXPECT_EQ(host.pumps, 999);
    EXPECT_TRUE(comm.open);
}

TEST_F(LinkTest, PiecesCompleteTheReplyAndEveryPumpIsInsideTheWait)
{
    openPort();
    // The buffer grows to 20, 40 and then 64 bytes, so the wait may end on pump 50 and no sooner.
    comm.arrivals = {
        {3, QByteArray(20, 'a')}, {10, QByteArray(20, 'b')}, {50, QByteArray(24, 'c')}};
    EXPECT_FALSE(link.WaitReply(64, kCurrentDataPollLimit));
    EXPECT_EQ(host.pumps, 50);
    EXPECT_TRUE(host.pumpsInsideWaits);
    EXPECT_EQ(host.waitsBegun, 1);
    EXPECT_EQ(host.waitsEnded, 1);
}

TEST_F(LinkTest, ReadReplyTakesOneByteAtATimeAndLeavesTheRest)
{
    openPort();
    // 66 bytes in all, two more than are asked for. The leading 00 and the ff would expose code
    // that treats the reply as text or as signed numbers.
    comm.buffer = QByteArray::fromHex("000102ff") + QByteArray(62, '\x80');
    const QByteArray reply = link.ReadReply(64);
    EXPECT_EQ(comm.InputLen(), 1);
    EXPECT_EQ(reply.size(), 64);
    EXPECT_EQ(reply.left(4), QByteArray::fromHex("000102ff"));
    EXPECT_EQ(comm.buffer.size(), 2);
}

TEST_F(LinkTest, SendByteSendsAnyValueUnchanged)
{
    openPort();
    // The counter is an int because a std::uint8_t never exceeds 255 and the loop would not end.
    for (int value = 0; value <= 255; ++value)
        EXPECT_FALSE(link.SendByte(static_cast<std::uint8_t>(value)));
    ASSERT_EQ(comm.sent.size(), 256);
    for (int value = 0; value <= 255; ++value)
        EXPECT_EQ(static_cast<std::uint8_t>(comm.sent[value]), value);
}

// A 64-byte current-data block with something in every part.
QByteArray sampleBlock()
{
    // 16 + 7 + 1 + 6 + 20 + 14 = 64 bytes, with decimal digits packed two to a byte. The last two
    // digits of a register are its fraction: 000001234567 reads as 12345.67. The day byte E4 is 11
    // 10 01 00, which from the right gives T1-T2-T3-T4.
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
    // 30 bytes, then the other 34 with 3 stray ones behind them, which must not disturb the
    // decoding.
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
}

TEST_F(LinkTest, CurrentDataReadOf63BytesIsAShortReplyAfterTheLimit)
{
    comm.arrivals = {{5, sampleBlock().left(63)}};
    const auto data = readCurrentData(link, {1, 1}, QLocale::c());
    ASSERT_FALSE(data);
    EXPECT_EQ(data.error().fault, LinkFault::ShortReply);
    EXPECT_EQ(data.error().received, 63);
    EXPECT_EQ(data.error().expected, 64);
    // The operator's text stays the one for every failure of the link.
    EXPECT_EQ(linkErrorText(data.error()), QStringLiteral("Ошибка связи!"));
    // One missing byte costs the full wait, since more could still arrive until the limit.
    EXPECT_EQ(host.pumps, kCurrentDataPollLimit);
    EXPECT_FALSE(comm.open);
}

// The bytes of a reply that broke off are taken off the port, one at a time as a reply is,
// so that a Comm wrapped around it sees them; bytes that come at the limit itself are not
// counted.
TEST_F(LinkTest, ShortReplyTakesWhatCameBeforeTheLimit)
{
    openPort();
    comm.arrivals = {{3, QByteArray::fromHex("0910")},
                     {7, QByteArray::fromHex("21")},
                     {1000, QByteArray::fromHex("0315")}};
    const LinkStatus status = link.WaitReply(7, 1000);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->fault, LinkFault::ShortReply);
    // 2 bytes on poll 3 and 1 on poll 7. The two of poll 1000 stay in the buffer, which the fake
    // keeps when it is closed.
    EXPECT_EQ(status->received, 3);
    EXPECT_EQ(status->expected, 7);
    EXPECT_EQ(comm.InputLen(), 1);
    EXPECT_EQ(comm.buffer, QByteArray::fromHex("0315"));
    EXPECT_FALSE(comm.open);
    EXPECT_EQ(host.waitsBegun, host.waitsEnded);
}

// A device that goes away mid-reply ends the wait at once, with what had come; it is no silent
// meter, whose wait runs to the limit. The window words it as every failure of the link.
TEST_F(LinkTest, DeviceGoneMidReplyEndsTheWaitAtOnce)
{
    comm.arrivals = {{3, sampleBlock().left(5)}};
    comm.goneAtPump = 6;
    const auto data = readCurrentData(link, {1, 1}, QLocale::c());
    ASSERT_FALSE(data);
    EXPECT_EQ(data.error().fault, LinkFault::DeviceGone);
    EXPECT_EQ(data.error().port.problem, PortProblem::Gone);
    // The fake drops its buffer when the device goes, so this number has to come from what earlier
    // polls had already counted.
    EXPECT_EQ(data.error().received, 5);
    EXPECT_EQ(data.error().expected, 64);
    EXPECT_EQ(linkErrorText(data.error()), QStringLiteral("Ошибка связи!"));
    EXPECT_EQ(host.pumps, 6);
    EXPECT_EQ(host.waitsBegun, host.waitsEnded);
}

TEST_F(LinkTest, PortThatDoesNotOpenIsALinkErrorWithItsReason)
{
    comm.failOpenWith = QStringLiteral("COM3 (/dev/ttyS2): устройство не найдено");
    const auto data = readCurrentData(link, {3, 1}, QLocale::c());
    const auto clock = readClock(link, {3, 1});
    const auto written = link.write({3, 1}, clearCommand());
    ASSERT_FALSE(data);
    ASSERT_FALSE(clock);
    ASSERT_TRUE(written);
    for (const LinkError& error : {data.error(), clock.error(), *written}) {
        EXPECT_EQ(error.fault, LinkFault::PortNotOpened);
        // The reason is added on a second line here because the operator can act on it; a missing
        // or short reply shows the first line alone.
        EXPECT_EQ(linkErrorText(error),
                  QStringLiteral("Ошибка связи!\nCOM3 (/dev/ttyS2): устройство не найдено"));
    }
    EXPECT_TRUE(comm.sent.isEmpty());
    // No wait is started for a port that did not open.
    EXPECT_EQ(host.pumps, 0);
}

// 2009-10-21, day of week 3, 15:30:45, two decimal digits to a byte.
const QByteArray kClock = QByteArray::fromHex("09102103153045");

TEST_F(LinkTest, ClockReadTakesTheSummerByteRightBehindTheClock)
{
    // The clock is complete on pump 4 and the summer byte comes on pump 6, so the read has to go
    // on waiting briefly after its seven bytes.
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
    EXPECT_EQ(host.waitsBegun, host.waitsEnded);
}

TEST_F(LinkTest, ClockReadOfSixBytesIsAShortReplyAfterTheLimit)
{
    comm.arrivals = {{4, kClock.left(6)}};
    const auto clock = readClock(link, {1, 1});
    ASSERT_FALSE(clock);
    EXPECT_EQ(clock.error().fault, LinkFault::ShortReply);
    EXPECT_EQ(clock.error().received, 6);
    EXPECT_EQ(clock.error().expected, 7);
    // Exactly the limit: a clock that stayed incomplete gets no further wait for a summer byte.
    EXPECT_EQ(host.pumps, kClockPollLimit);
}

TEST_F(LinkTest, WriteSendsEveryPartInOrderAndClosesThePort)
{
    EXPECT_FALSE(link.write({4, 2}, clearCommand()));
    EXPECT_EQ(comm.sent, QByteArray::fromHex("c322"));
    EXPECT_EQ(comm.portsWritten, std::vector<int>{4});
    EXPECT_EQ(comm.settingsWritten.back(), QStringLiteral("1200,n,8,1"));
    // The command makes one full open and close of its own, and sends without handling events in
    // between.
    EXPECT_EQ(comm.opens, 1);
    EXPECT_EQ(comm.closes, 1);
    EXPECT_EQ(host.pumps, 0);
}

// The meter needs time between the two bytes of a clear; the pause lasts a microsecond per
// count and keeps the window's events waiting.
TEST_F(LinkTest, ClearPausesBetweenItsTwoBytesWithoutPumpingEvents)
{
    using namespace std::chrono_literals;
    EXPECT_FALSE(link.write({2, 1}, clearCommand()));
    ASSERT_EQ(comm.sent, QByteArray::fromHex("c322"));
    ASSERT_EQ(comm.sentAt.size(), 2u);
    // Measured on the real clock, because the fake host's time moves only with pumps and this
    // pause makes none. It is a lower bound, as a pause may last longer.
    EXPECT_GE(comm.sentAt[1] - comm.sentAt[0], 10ms);
    EXPECT_EQ(host.pumps, 0);
}

TEST_F(LinkTest, WriteThatThePortDoesNotTakeFailsAndClosesThePort)
{
    // The fourth byte is refused. That the first three got through shows the command goes out in
    // separate pieces: offered whole, its 8 bytes would all have been refused.
    comm.acceptBytes = 3;
    const auto failed = link.write({1, 1}, setClockCommand({2009, 10, 21, 3, 15, 30, 45}));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->fault, LinkFault::NotSent);
    EXPECT_EQ(linkErrorText(*failed),
              QStringLiteral("Ошибка связи!\nCOM1 (/dev/fake): порт не принял данные"));
    EXPECT_EQ(comm.sent, QByteArray::fromHex("c60910"));
    EXPECT_FALSE(comm.open);
}

TEST_F(LinkTest, WriteWhoseBytesCannotAllBeSentAtCloseFails)
{
    // The port accepts both bytes and fails only on closing, so the result of the close must count
    // as part of the write.
    comm.failCloseWith = QStringLiteral("COM1 (/dev/fake): не отправлено байт: 2");
    const auto failed = link.write({1, 1}, summerTimeCommand(true));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->fault, LinkFault::NotSent);
    EXPECT_EQ(failed->detail, comm.failCloseWith);
}

} // namespace
} // namespace meter
