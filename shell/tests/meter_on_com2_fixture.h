#pragma once

#include "sim/simulator.h"
#include "sim/testing/heard_nothing.h"
#include "sim/testing/known_meter.h"
#include "sim/testing/simulator_on_com.h"
#include "window_fixture.h"

#include <memory>
#include <string>

namespace shell::testing {

// The run's windows with the known meter answering on COM2 at 9600 baud, the speed the tests
// select on the main window.
class MeterOnCom2Fixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        sim::Options options;
        options.speed = 9600;
        options.state = sim::testing::knownMeter();
        std::string error;
        simulator = sim::testing::startOnCom(2, options, &error);
        ASSERT_TRUE(simulator) << error;
    }

    void TearDown() override
    {
        if (simulator)
            simulator->stop();
        WindowFixture::TearDown();
    }

    std::unique_ptr<sim::Simulator> simulator;
};

} // namespace shell::testing
