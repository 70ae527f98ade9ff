#include "host/tests/case_name.h"
#include "meter/command_descriptor.h"
#include "meter/meter_link.h"
#include "meter/serial_comm.h"
#include "meter/write_commands.h"
#include "sim/simulator.h"
#include "sim/testing/known_meter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// Every command the program knows, its request made by the program's own encoder and sent over
// its serial link, against the simulated meter on a pseudo-terminal: the simulator answers each
// as its descriptor says, a reading with its whole reply and a writing by taking it. A command
// added to the program and not to the simulator fails here under its own name.
namespace sim {
namespace {

using namespace std::chrono_literals;

constexpr meter::PortChoice kAt9600{1, 5};

// The request the program sends; none for a writing command that this test does not know yet,
// which then fails until its encoder is named here.
std::optional<meter::WireCommand> requestOf(const meter::CommandDescriptor& command)
{
    if (command.access == meter::Access::Read && command.requestSize == 1)
        return meter::WireCommand{{QByteArray(1, static_cast<char>(command.code))}};
    // Each unlike the known meter, so that taking it shows in the meter's state.
    if (&command == &meter::kClockWrite)
        return meter::setClockCommand({2021, 3, 4, 4, 5, 6, 7});
    if (&command == &meter::kSummerTimeWrite)
        return meter::summerTimeCommand(false);
    if (&command == &meter::kClearWrite)
        return meter::clearCommand();
    if (&command == &meter::kScheduleWrite) {
        tariff::ScheduleRecord record;
        record.times = {tariff::encodeSwitchingTime(6, 0), tariff::encodeSwitchingTime(8, 30),
                        tariff::encodeSwitchingTime(18, 0), tariff::encodeSwitchingTime(22, 0)};
        record.days.fill(0x55);
        return meter::writeScheduleCommand(record);
    }
    return std::nullopt;
}

class SimulatorAnswers : public ::testing::TestWithParam<const meter::CommandDescriptor*> {
protected:
    void SetUp() override
    {
        Options options;
        options.speed = 9600;
        options.state = testing::knownMeter();
        simulator = std::make_unique<Simulator>(options);
        std::string error;
        ASSERT_TRUE(simulator->start(&error)) << error;
        comm.setDevice(QString::fromStdString(simulator->slavePath()));
    }
    void TearDown() override
    {
        if (simulator)
            simulator->stop();
    }

    std::unique_ptr<Simulator> simulator;
    meter::SerialComm comm;
    meter::MeterLink link{comm};
};

TEST_P(SimulatorAnswers, TheProgramsRequest)
{
    const meter::CommandDescriptor& command = *GetParam();
    const auto request = requestOf(command);
    ASSERT_TRUE(request) << "no request is made here for " << command.name;
    const QByteArray bytes = request->bytes();
    ASSERT_EQ(bytes.size(), command.requestSize);
    ASSERT_EQ(static_cast<std::uint8_t>(bytes[0]), command.code);
    const MeterState before = simulator->state();

    switch (command.access) {
    case meter::Access::Read: {
        link.MyPort(kAt9600);
        ASSERT_FALSE(link.OpenPort());
        for (const char byte : bytes)
            ASSERT_FALSE(link.SendByte(static_cast<std::uint8_t>(byte)));
        const meter::LinkStatus waited = link.WaitReply(command.replySize, command.pollLimit);
        EXPECT_FALSE(waited) << "the simulator does not answer " << command.name;
        EXPECT_EQ(link.ReadReply(command.replySize).size(), command.replySize);
        link.ClosePort();
        EXPECT_EQ(simulator->state(), before) << "a reading changed the meter";
        break;
    }
    case meter::Access::Write:
        ASSERT_FALSE(link.write(kAt9600, *request));
        ASSERT_TRUE(simulator->waitForReceived(bytes.size(), 3s));
        EXPECT_NE(simulator->state(), before) << "the simulator does not take " << command.name;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(MeterCommands, SimulatorAnswers,
                         ::testing::ValuesIn(meter::kMeterCommands), [](const auto& info) {
                             return host::testing::caseName(info.param->name);
                         });

} // namespace
} // namespace sim
