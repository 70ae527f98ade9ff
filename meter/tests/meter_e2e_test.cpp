/*
 * Runs the reading and writing commands through SerialComm and MeterLink against a simulator on a
 * pseudo-terminal, so that opening, locking, timing and closing are those of a real port. The
 * fixture supplies the simulator; a test may change its speed or give it faults before it talks to
 * it. Reads are compared with the known meter's readings, writes with the raw bytes received and
 * then with what a later read returns. A write gets no answer, so a test waits for its bytes to
 * arrive before it looks at them or reads back.
 */
#include "meter/commands.h"
#include "meter/serial_comm.h"
#include "qstring_printer.h"
#include "sim/meter_protocol.h"
#include "sim/simulator.h"
#include "sim/testing/heard_nothing.h"
#include "sim/testing/known_meter.h"
#include "sim/testing/meter_on_com2.h"
#include "sim/testing/simulator_on_com.h"

#include <QCoreApplication>
#include <QFile>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <chrono>

// The real serial port against the simulated meter on a pseudo-terminal linked as COM2.
namespace meter {
namespace {

using namespace std::chrono_literals;

// The second number picks a speed, it is not one: 1 selects 600 baud and 5 selects 9600, the
// latter with odd parity.
constexpr PortChoice kCom2At600{2, 1};
constexpr PortChoice kCom2At9600{2, 5};

class MeterEndToEnd : public sim::testing::MeterOnCom2Test {
protected:
    // A failed exchange must also leave the port closed, so both are checked together.
    void expectFault(const LinkError& error, LinkFault fault)
    {
        EXPECT_EQ(error.fault, fault);
        EXPECT_FALSE(comm.PortOpen());
    }
    // Writes reach the simulator a little after the port has closed.
    void waitForBytes(std::size_t n) { ASSERT_TRUE(simulator->waitForReceived(n, 3000ms)); }

    SerialComm comm;
    // Holds on to comm, so it has to be declared after it: members are built in this order and
    // destroyed in reverse.
    MeterLink link{comm};
};

// The program's descriptors against the simulator's own protocol table, which is written
// apart on purpose: the bytes a command sends and the reply it waits for.
TEST(CommandDescriptors, AgreeWithTheSimulatedMetersProtocol)
{
    const sim::MeterState state = sim::testing::knownMeter();
    for (const CommandDescriptor* descriptor : kMeterCommands) {
        SCOPED_TRACE(descriptor->name);
        // requestSize includes the command byte, while the simulator counts just the data behind
        // it. The clear command C3 22 is 2 bytes to send and 1 byte of data.
        EXPECT_EQ(sim::dataLength(descriptor->code),
                  std::optional<std::size_t>(descriptor->requestSize - 1));
        // The clock's summer-time byte may follow the awaited ones.
        const std::size_t optionalReplyBytes = descriptor == &kClockRead ? 1 : 0;
        const std::size_t reply =
            sim::replyTo(state, descriptor->code, std::chrono::system_clock::now()).size();
        EXPECT_EQ(reply, std::size_t(descriptor->replySize) + optionalReplyBytes);
        // Only reads are answered. A write that drew a reply, or a read that drew none, would show
        // that the two tables disagree on the command's kind.
        EXPECT_EQ(descriptor->access == Access::Read, reply > 0);
    }
}

TEST_F(MeterEndToEnd, CurrentDataAt9600IsDecodedIntoEveryBox)
{
    const auto data = readCurrentData(link, kCom2At9600, QLocale(QLocale::Russian));
    ASSERT_TRUE(data);
    EXPECT_FALSE(comm.PortOpen());
    // The whole request is this one byte; anything more on the line would fail the comparison.
    EXPECT_EQ(simulator->receivedBytes(), std::vector<std::uint8_t>{0xC5});
    const auto& known = sim::testing::kKnownReadings;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(data->TimeT[k], QString::fromUtf8(known.switchingTimes[k])) << "T" << k + 1;
        EXPECT_EQ(data->Tar[k], QString::fromUtf8(known.tariffs[k])) << "T" << k + 1;
    }
    EXPECT_EQ(data->TarAll, QString::fromUtf8(known.total));
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(data->Text[day], QString::fromUtf8(known.days[day])) << "day " << day;
    // dayBytes is indexed by the tariff constants, whereas Text starts with Monday at 0, so the
    // two must not share an index.
    EXPECT_EQ(data->dayBytes[tariff::Monday], 0xE4);
    EXPECT_EQ(data->dayBytes[tariff::Sunday], 0x00);
}

TEST_F(MeterEndToEnd, CurrentDataAt600InPiecesWithTrailingNoiseReadsTwiceAlike)
{
    // Both ends need the same speed; the tests that use the 9600 choice leave the simulator's
    // speed as the fixture set it.
    ASSERT_TRUE(simulator->setSpeed(600));
    sim::Faults faults;
    faults.pieceBytes = 16;
    faults.pieceGapMs = 30;
    // These two bytes follow the 64 of the block. If the second read did not start from an empty
    // buffer, it would take them as its first bytes and decode everything shifted by two.
    faults.extraTrailingBytes = {0x55, 0xAA};
    simulator->setFaults(faults);
    const auto first = readCurrentData(link, kCom2At600, QLocale::c());
    const auto second = readCurrentData(link, kCom2At600, QLocale::c());
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->TarAll, sim::testing::inCLocale(sim::testing::kKnownReadings.total));
    EXPECT_EQ(second->TarAll, first->TarAll);
    EXPECT_EQ(second->TimeT, first->TimeT);
}

TEST_F(MeterEndToEnd, ClockIsReadWithTheSummerByteBehindIt)
{
    const auto clock = readClock(link, kCom2At9600);
    ASSERT_TRUE(clock);
    EXPECT_EQ(simulator->receivedBytes(), std::vector<std::uint8_t>{0xA5});
    const auto& known = sim::testing::kKnownReadings.clock;
    EXPECT_EQ(clock->Year, QString::fromUtf8(known.year));
    EXPECT_EQ(clock->Month, QString::fromUtf8(known.month));
    EXPECT_EQ(clock->Day, QString::fromUtf8(known.day));
    EXPECT_EQ(clock->DoW, QString::fromUtf8(known.dayOfWeek));
    EXPECT_EQ(clock->Hour, QString::fromUtf8(known.hour));
    EXPECT_EQ(clock->Text8, QString::fromUtf8(known.date));
    // The reply has 8 bytes while the read waits for 7, so this flag shows that the byte behind
    // the clock was picked up as well.
    EXPECT_TRUE(clock->SummerHr);
}

TEST_F(MeterEndToEnd, ClockSummerByteRightBehindIsReadAt600Too)
{
    ASSERT_TRUE(simulator->setSpeed(600));
    const auto clock = readClock(link, kCom2At600);
    ASSERT_TRUE(clock);
    EXPECT_TRUE(clock->SummerHr);
}

TEST_F(MeterEndToEnd, ClockSummerByteThatComesLateIsNotRead)
{
    sim::Faults faults;
    // The seven clock bytes come on time and only the summer byte is held back, by more than the
    // read allows for it. The read still succeeds and reports summer time as off, although this
    // meter has it on.
    faults.lateEighthByteMs = 300;
    simulator->setFaults(faults);
    const auto clock = readClock(link, kCom2At9600);
    ASSERT_TRUE(clock);
    EXPECT_FALSE(clock->SummerHr);
}

TEST_F(MeterEndToEnd, SpeedMismatchEndsInLinkErrorAfterTheLimit)
{
    // The port is set to 600 while the simulator keeps the speed it started with, so the request
    // is not understood and the wait runs out with nothing received.
    const auto clock = readClock(link, kCom2At600);
    ASSERT_FALSE(clock);
    expectFault(clock.error(), LinkFault::NoReply);
    EXPECT_EQ(linkErrorText(clock.error()), QStringLiteral("Ошибка связи!"));
}

TEST_F(MeterEndToEnd, MissingPortIsReportedWithItsDeviceAndNothingIsSent)
{
    const QString missing = dataRoot.path() + QStringLiteral("/no-such-tty");
    // COM3 becomes a link to a path that does not exist. The error has to name that target, not
    // just the link.
    ASSERT_TRUE(QFile::link(missing, sim::testing::comPath(3)));
    const auto data = readCurrentData(link, {3, 5});
    const auto written = link.write({3, 5}, summerTimeCommand(false));
    ASSERT_FALSE(data);
    // The two results read in opposite ways: data is true when the read worked, written is true
    // when there is an error.
    ASSERT_TRUE(written);
    for (const LinkError& error : {data.error(), *written}) {
        expectFault(error, LinkFault::PortNotOpened);
        const QString prompt = linkErrorText(error);
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("Ошибка связи!\nCOM3 (") + missing +
                                      QStringLiteral("): ")))
            << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(QStringLiteral("устройство не найдено")))
            << prompt.toStdString();
    }
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

// The port's lock names the program that holds it: here this one, through another port object.
TEST_F(MeterEndToEnd, BusyPortIsReportedAsBusyNamingItsHolder)
{
    // Opened by the device's own path while the link goes through COM2, so the port must be
    // recognised as busy whichever name was used to take it.
    QSerialPort holder(QString::fromStdString(simulator->slavePath()));
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    const auto clock = readClock(link, kCom2At9600);
    ASSERT_FALSE(clock);
    expectFault(clock.error(), LinkFault::PortBusy);
    EXPECT_EQ(clock.error().port.problem, PortProblem::Busy);
    EXPECT_EQ(clock.error().port.port, QStringLiteral("COM2"));
    EXPECT_TRUE(clock.error().port.holder.contains(
        QStringLiteral("pid %1").arg(QCoreApplication::applicationPid())))
        << clock.error().port.holder.toStdString();
    EXPECT_TRUE(clock.error().detail.contains(QStringLiteral("порт занят другой программой: ") +
                                              clock.error().port.holder))
        << clock.error().detail.toStdString();
}

// A pseudo-terminal refuses 7 data bits (and, on some kernels, odd parity) but carries bytes
// without any framing, so the refusal must not stop the exchange there.
TEST_F(MeterEndToEnd, FramingRefusedByAPseudoTerminalDoesNotStopTheExchange)
{
    comm.setCommPort(2);
    // Set on the port directly, since the speeds offered through MyPort all use 8 data bits.
    comm.setSettings(QStringLiteral("9600,n,7,1"));
    ASSERT_TRUE(comm.setPortOpen(true)) << comm.errorText().toStdString();
    EXPECT_FALSE(link.SendByte(kReadClockCommand));
    EXPECT_FALSE(link.WaitReply(kClockSize, kClockPollLimit));
    EXPECT_FALSE(link.ClosePort());
}

TEST_F(MeterEndToEnd, ClosingSendsEveryByteHandedOver)
{
    ASSERT_TRUE(simulator->setSpeed(600));
    link.MyPort(kCom2At600);
    ASSERT_FALSE(link.OpenPort());
    // a tariff schedule write: the command and its 23 data bytes, closed right behind them
    const QByteArray write = QByteArray(1, '\xC4') +
                             QByteArray::fromHex("0700070010301030190019002359235900E4E4E4E4E41B");
    for (const char byte : write)
        EXPECT_FALSE(link.SendByte(static_cast<std::uint8_t>(byte)));
    // At 600 baud the 24 bytes need about 24 * 16.7 = 400 ms on the line, so most are still unsent
    // here. Closing must let them out instead of dropping them.
    EXPECT_FALSE(link.ClosePort());
    waitForBytes(write.size());
    EXPECT_EQ(received(), write);
}

TEST_F(MeterEndToEnd, MeterVanishingMidReadEndsInLinkError)
{
    sim::Faults faults;
    // Without this the reply could already be in the buffer when the simulator stops, and the wait
    // would succeed.
    faults.silent = true;
    simulator->setFaults(faults);
    link.MyPort(kCom2At9600);
    ASSERT_FALSE(link.OpenPort());
    EXPECT_FALSE(link.SendByte(kReadClockCommand));
    // Stopped after the command went out and before the wait begins, so it is WaitReply that has
    // to notice the loss.
    simulator->stop();
    const auto failed = link.WaitReply(kClockSize, kClockPollLimit);
    ASSERT_TRUE(failed);
    // The device went away: no meter that keeps silent, nor one at another speed.
    expectFault(*failed, LinkFault::DeviceGone);
    EXPECT_EQ(failed->port.problem, PortProblem::Gone);
    EXPECT_EQ(failed->port.port, QStringLiteral("COM2"));
    EXPECT_EQ(linkErrorText(*failed), QStringLiteral("Ошибка связи!"));
}

// Each write goes out through the link and is read back through the reading commands.
TEST_F(MeterEndToEnd, ClockSetIsReadBack)
{
    const ClockSetting leapDay{2024, 2, 29, 4, 12, 34, 56};
    ASSERT_FALSE(link.write(kCom2At9600, setClockCommand(leapDay)));
    waitForBytes(8);
    // The command, then year, month, day, day of week, hour, minute and second, two decimal digits
    // to a byte: 2024 goes out as 24. fromHex skips the space.
    EXPECT_EQ(received(), QByteArray::fromHex("c6240229041234 56"));
    const auto clock = readClock(link, kCom2At9600);
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->Year, QStringLiteral("2024"));
    EXPECT_EQ(clock->Month, QStringLiteral("02"));
    EXPECT_EQ(clock->Day, QStringLiteral("29"));
    EXPECT_EQ(clock->DoW, QStringLiteral("4"));
    EXPECT_EQ(clock->Hour, QStringLiteral("12"));
    EXPECT_EQ(clock->Minute, QStringLiteral("34"));
    // The simulated clock runs on after it is set, so a second may pass before it is read.
    EXPECT_TRUE(clock->Second == QStringLiteral("56") || clock->Second == QStringLiteral("57"))
        << clock->Second.toStdString();
}

TEST_F(MeterEndToEnd, ScheduleWrittenIsReadBackAsCurrentData)
{
    tariff::ScheduleRecord record;
    record.times = {{{0x06, 0x00}, {0x08, 0x30}, {0x20, 0x00}, {0x22, 0x15}}};
    // Sunday comes first. Each byte holds four tariffs of two bits, lowest bits first, with 0 for
    // T1: 0x90 is 10 01 00 00, read from the right as T1-T1-T2-T3.
    record.days = {0x40, 0x90, 0xE4, 0x1B, 0x00, 0xFF, 0x55};
    ASSERT_FALSE(link.write(kCom2At9600, writeScheduleCommand(record)));
    waitForBytes(24);
    const auto data = readCurrentData(link, kCom2At9600, QLocale::c());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->TimeT,
              (std::array<QString, 4>{QStringLiteral("06:00"), QStringLiteral("08:30"),
                                      QStringLiteral("20:00"), QStringLiteral("22:15")}));
    EXPECT_EQ(data->Text[0], QStringLiteral("T1-T1-T2-T3")); // Monday 0x90
    EXPECT_EQ(data->Text[2], QStringLiteral("T4-T3-T2-T1")); // Wednesday 0x1B
    EXPECT_EQ(data->Text[6], QStringLiteral("T1-T1-T1-T2")); // Sunday 0x40
    EXPECT_EQ(data->dayBytes[tariff::Sunday], 0x40);
}

TEST_F(MeterEndToEnd, ClearedMeterReadsZeroRegisters)
{
    ASSERT_FALSE(link.write(kCom2At9600, clearCommand()));
    waitForBytes(2);
    EXPECT_EQ(received(), QByteArray::fromHex("c322"));
    const auto data = readCurrentData(link, kCom2At9600, QLocale::c());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->TarAll, QStringLiteral("0"));
    EXPECT_EQ(data->Tar, (std::array<QString, 4>{QStringLiteral("0"), QStringLiteral("0"),
                                                 QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(MeterEndToEnd, SummerTimeChangeoverIsReadBackInTheClock)
{
    // The known meter starts with summer time on, so switching it off first makes both changes
    // visible.
    ASSERT_FALSE(link.write(kCom2At9600, summerTimeCommand(false)));
    waitForBytes(2);
    const auto off = readClock(link, kCom2At9600);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->SummerHr);
    ASSERT_FALSE(link.write(kCom2At9600, summerTimeCommand(true)));
    // The count runs from the start of the test: 2 bytes of the first write, 1 of the clock read
    // and 2 of this write.
    waitForBytes(5);
    const auto on = readClock(link, kCom2At9600);
    ASSERT_TRUE(on);
    EXPECT_TRUE(on->SummerHr);
}

} // namespace
} // namespace meter
