#pragma once

#include "sim/simulator.h"
#include "sim/testing/heard_nothing.h"
#include "sim/testing/known_meter.h"
#include "sim/testing/meter_on_com2.h"
#include "sim/testing/simulator_on_com.h"
#include "window_fixture.h"

#include <QFile>

namespace shell::testing {

// The run's windows with the known meter answering on COM2 at 9600 baud, the speed the tests
// select on the main window.
class MeterOnCom2Fixture : public WindowFixture, protected sim::testing::MeterOnCom2 {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
        startMeterOnCom2();
    }

    void TearDown() override
    {
        stopMeter();
        WindowFixture::TearDown();
    }

    // Chooses COM3 on the main window, a link that leads to no device.
    void useMissingPort()
    {
        QFile::link(dataDir.filePath(QStringLiteral("no-such-device")), sim::testing::comPath(3));
        click(main().comm3);
    }
};

} // namespace shell::testing
