#pragma once

#include "meter/serial_comm.h"
#include "meter_on_com2_fixture.h"
#include "shell/meter_readings.h"

namespace shell::testing {

// The main window reached with its reading buttons connected and 9600 baud chosen, reading the
// known meter on COM2 through the real serial port.
class MainWindowReadingsFixture : public MeterOnCom2Fixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MeterOnCom2Fixture::SetUp());
        readings.connectButtons();
        startToMainWindow();
        click(main().rate5);
    }

    meter::SerialComm comm;
    tariff::Form3Members form3;
    MeterReadings readings{windows.Form2, form3, comm};
};

} // namespace shell::testing
