#pragma once

#include "platform/platform_paths.h"
#include "sim/simulator.h"
#include "sim/testing/known_meter.h"
#include "sim/testing/simulator_on_com.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace sim::testing {

// The known meter at 9600 baud, the speed the tests choose for COM2.
inline Options knownMeterAt9600()
{
    Options options;
    options.speed = 9600;
    options.state = knownMeter();
    return options;
}

// A simulated meter that the program reaches as COM2, for a fixture to start once the data root
// is the test's own and to stop before it puts the data root back.
class MeterOnCom2 {
protected:
    explicit MeterOnCom2(Options options = knownMeterAt9600()) : options_(std::move(options)) {}

    void startMeterOnCom2()
    {
        std::string error;
        simulator = startOnCom(2, options_, &error);
        ASSERT_TRUE(simulator) << error;
    }
    void stopMeter()
    {
        if (simulator)
            simulator->stop();
    }

    // Every byte the meter has heard so far.
    QByteArray received() const
    {
        const auto bytes = simulator->receivedBytes();
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    }

    std::unique_ptr<Simulator> simulator;

private:
    Options options_;
};

// A test in a data folder of its own, with the meter on COM2 there: the known meter at 9600 baud
// unless the fixture asks for another.
class MeterOnCom2Test : public ::testing::Test, protected MeterOnCom2 {
protected:
    explicit MeterOnCom2Test(Options options = knownMeterAt9600()) : MeterOnCom2(std::move(options))
    {}

    void SetUp() override
    {
        ASSERT_TRUE(dataRoot.isValid());
        platform::setDataRootOverride(dataRoot.path());
        startMeterOnCom2();
    }
    void TearDown() override
    {
        stopMeter();
        platform::setDataRootOverride(QString());
    }

    QTemporaryDir dataRoot;
};

} // namespace sim::testing
