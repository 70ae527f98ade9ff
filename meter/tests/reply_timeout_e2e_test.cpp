// How long a reading command waits for a meter that never answers: the real serial port
// against the simulated meter on a pseudo-terminal linked as COM2. The limits mean about 4 s
// for current data and 0.5 s for the clock. A wait never ends before its schedule, so the
// lower bounds are the timing goals' own; the upper ones are eight times the nominal wait,
// because a CPU shared with parallel tests and slowed by the sanitizers stretches the polls
// (more than threefold has been seen). Together they catch a wait that ends at once and one
// that runs ten times too long; the timing goals themselves are the benchmark's.
#include "meter/commands.h"
#include "meter/serial_comm.h"
#include "sim/simulator.h"
#include "ui/platform_paths.h"
#include "ui/testing/recording_services.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace meter {
namespace {

using namespace std::chrono_literals;

struct TimeoutCase {
    const char* name;
    std::uint8_t command;
    std::function<bool(MeterLink&)> read;
    std::chrono::milliseconds low, high;
};

void PrintTo(const TimeoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplyTimeout : public ::testing::TestWithParam<TimeoutCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataRoot.isValid());
        platform::setDataRootOverride(dataRoot.path());
        ASSERT_TRUE(QDir().mkpath(platform::dosDevicesFolder()));
        sim::Options options;
        options.faults.silent = true;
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

    QTemporaryDir dataRoot;
    std::unique_ptr<sim::Simulator> simulator;
    ui::testing::RecordingMessageBox messages;
    SerialComm comm;
    MeterLink link{comm, [](bool) {}};
};

TEST_P(ReplyTimeout, SilentMeterIsReportedWithinTheCommandsBand)
{
    const TimeoutCase& c = GetParam();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.read(link));
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);

    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Ошибка связи!"));
    EXPECT_EQ(simulator->receivedBytes(), std::vector<std::uint8_t>{c.command});
    EXPECT_GE(waited.count(), c.low.count()) << "milliseconds";
    EXPECT_LE(waited.count(), c.high.count()) << "milliseconds";
}

constexpr PortChoice kCom2At600{2, 1};

INSTANTIATE_TEST_SUITE_P(
    Commands, ReplyTimeout,
    ::testing::Values(
        TimeoutCase{"CurrentData", kReadCurrentDataCommand,
                    [](MeterLink& link) { return readCurrentData(link, kCom2At600).has_value(); },
                    3000ms, 32000ms},
        TimeoutCase{"Clock", kReadClockCommand,
                    [](MeterLink& link) { return readClock(link, kCom2At600).has_value(); }, 400ms,
                    4000ms}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace meter
