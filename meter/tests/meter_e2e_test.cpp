#include "meter/commands.h"
#include "meter/serial_comm.h"
#include "qstring_printer.h"
#include "sim/simulator.h"
#include "sim/testing/known_meter.h"
#include "ui/platform_paths.h"
#include "ui/testing/recording_services.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

// The real serial port against the simulated meter on a pseudo-terminal linked as COM2.
namespace meter {
namespace {

using namespace std::chrono_literals;

constexpr PortChoice kCom2At600{2, 1};
constexpr PortChoice kCom2At9600{2, 5};

class MeterEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataRoot.isValid());
        platform::setDataRootOverride(dataRoot.path());
        ASSERT_TRUE(QDir().mkpath(platform::dosDevicesFolder()));
        sim::Options options;
        options.speed = 9600;
        options.state = sim::testing::knownMeter();
        options.linkPath = (platform::dosDevicesFolder() + QStringLiteral("/com2")).toStdString();
        simulator = std::make_unique<sim::Simulator>(options);
        std::string error;
        ASSERT_TRUE(simulator->start(&error)) << error;
    }
    void TearDown() override
    {
        simulator->stop();
        platform::setDataRootOverride(QString());
    }
    void expectOneMessageStartingWithLinkError()
    {
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].prompt.startsWith(QStringLiteral("Ошибка связи!")))
            << messages.shown[0].prompt.toStdString();
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error"));
        EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Information);
        EXPECT_EQ(enables, std::vector<bool>{true});
        EXPECT_FALSE(comm.PortOpen());
    }

    QTemporaryDir dataRoot;
    std::unique_ptr<sim::Simulator> simulator;
    ui::testing::RecordingMessageBox messages;
    SerialComm comm;
    std::vector<bool> enables;
    MeterLink link{comm, [this](bool enabled) { enables.push_back(enabled); }};
};

TEST_F(MeterEndToEnd, CurrentDataAt9600IsDecodedIntoEveryBox)
{
    const auto data = readCurrentData(link, kCom2At9600, QLocale(QLocale::Russian));
    ASSERT_TRUE(data);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(simulator->receivedBytes(), std::vector<std::uint8_t>{0xC5});
    EXPECT_EQ(data->TimeT,
              (std::array<QString, 4>{QStringLiteral("07:00"), QStringLiteral("10:30"),
                                      QStringLiteral("19:00"), QStringLiteral("23:59")}));
    EXPECT_EQ(data->TarAll, QStringLiteral("123456,7"));
    EXPECT_EQ(data->Tar,
              (std::array<QString, 4>{QStringLiteral("1000,01"), QStringLiteral("2000"),
                                      QStringLiteral("0"), QStringLiteral("99999999,99")}));
    EXPECT_EQ(data->Text[0], QStringLiteral("T1-T2-T3-T4"));
    EXPECT_EQ(data->Text[5], QStringLiteral("T4-T3-T2-T1"));
    EXPECT_EQ(data->Text[6], QStringLiteral("T1-T1-T1-T1"));
    EXPECT_EQ(data->Mo, QStringLiteral("228"));
    EXPECT_EQ(data->Su, QStringLiteral("0"));
}

TEST_F(MeterEndToEnd, CurrentDataAt600InPiecesWithTrailingNoiseReadsTwiceAlike)
{
    ASSERT_TRUE(simulator->setSpeed(600));
    sim::Faults faults;
    faults.pieceBytes = 16;
    faults.pieceGapMs = 30;
    faults.extraTrailingBytes = {0x55, 0xAA};
    simulator->setFaults(faults);
    const auto first = readCurrentData(link, kCom2At600, QLocale::c());
    const auto second = readCurrentData(link, kCom2At600, QLocale::c());
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->TarAll, QStringLiteral("123456.7"));
    EXPECT_EQ(second->TarAll, first->TarAll);
    EXPECT_EQ(second->TimeT, first->TimeT);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MeterEndToEnd, ClockIsReadWithTheSummerByteBehindIt)
{
    const auto clock = readClock(link, kCom2At9600);
    ASSERT_TRUE(clock);
    EXPECT_EQ(simulator->receivedBytes(), std::vector<std::uint8_t>{0xA5});
    EXPECT_EQ(clock->Year, QStringLiteral("2009"));
    EXPECT_EQ(clock->Month, QStringLiteral("10"));
    EXPECT_EQ(clock->Day, QStringLiteral("21"));
    EXPECT_EQ(clock->DoW, QStringLiteral("3"));
    EXPECT_EQ(clock->Hour, QStringLiteral("15"));
    EXPECT_EQ(clock->Text8, QStringLiteral("Среда, 21 октября 2009"));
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
    faults.lateEighthByteMs = 300;
    simulator->setFaults(faults);
    const auto clock = readClock(link, kCom2At9600);
    ASSERT_TRUE(clock);
    EXPECT_FALSE(clock->SummerHr);
}

TEST_F(MeterEndToEnd, SpeedMismatchEndsInLinkErrorAfterTheLimit)
{
    EXPECT_FALSE(readClock(link, kCom2At600));
    expectOneMessageStartingWithLinkError();
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Ошибка связи!"));
}

TEST_F(MeterEndToEnd, MissingPortIsReportedWithItsDeviceAndNothingIsSent)
{
    const QString missing = dataRoot.path() + QStringLiteral("/no-such-tty");
    ASSERT_TRUE(QFile::link(missing, platform::dosDevicesFolder() + QStringLiteral("/com3")));
    EXPECT_FALSE(readCurrentData(link, {3, 5}));
    expectOneMessageStartingWithLinkError();
    const QString prompt = messages.shown[0].prompt;
    EXPECT_TRUE(prompt.contains(QStringLiteral("\nCOM3 (") + missing + QStringLiteral("): ")))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("устройство не найдено"))) << prompt.toStdString();
    EXPECT_TRUE(simulator->receivedBytes().empty());
}

TEST_F(MeterEndToEnd, BusyPortIsReportedAsNoAccess)
{
    QSerialPort holder(QString::fromStdString(simulator->slavePath()));
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    EXPECT_FALSE(readClock(link, kCom2At9600));
    expectOneMessageStartingWithLinkError();
    EXPECT_TRUE(messages.shown[0].prompt.contains(QStringLiteral("нет доступа")))
        << messages.shown[0].prompt.toStdString();
}

// A pseudo-terminal refuses 7 data bits (and, on some kernels, odd parity) but carries bytes
// without any framing, so the refusal must not stop the exchange there.
TEST_F(MeterEndToEnd, FramingRefusedByAPseudoTerminalDoesNotStopTheExchange)
{
    comm.setCommPort(2);
    comm.setSettings(QStringLiteral("9600,n,7,1"));
    comm.setPortOpen(true);
    ASSERT_TRUE(comm.PortOpen()) << comm.openError().toStdString();
    link.SendByte(kReadClockCommand);
    EXPECT_TRUE(link.WaitReply(kClockSize, kClockPollLimit));
    link.ClosePort();
}

TEST_F(MeterEndToEnd, ClosingSendsEveryByteHandedOver)
{
    ASSERT_TRUE(simulator->setSpeed(600));
    link.MyPort(kCom2At600);
    ASSERT_TRUE(link.OpenPort());
    // a tariff schedule write: the command and its 23 data bytes, closed right behind them
    const QByteArray write = QByteArray(1, '\xC4') +
                             QByteArray::fromHex("0700070010301030190019002359235900E4E4E4E4E41B");
    for (const char byte : write)
        link.SendByte(static_cast<std::uint8_t>(byte));
    link.ClosePort();
    ASSERT_TRUE(simulator->waitForReceived(write.size(), 3000ms));
    const auto received = simulator->receivedBytes();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(received.data()),
                         static_cast<qsizetype>(received.size())),
              write);
}

TEST_F(MeterEndToEnd, MeterVanishingMidReadEndsInLinkError)
{
    sim::Faults faults;
    faults.silent = true;
    simulator->setFaults(faults);
    link.MyPort(kCom2At9600);
    ASSERT_TRUE(link.OpenPort());
    link.SendByte(kReadClockCommand);
    simulator->stop();
    EXPECT_FALSE(link.WaitReply(kClockSize, kClockPollLimit));
    expectOneMessageStartingWithLinkError();
}

} // namespace
} // namespace meter
