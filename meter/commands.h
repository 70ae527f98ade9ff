#pragma once

#include "meter/clock_data.h"
#include "meter/current_data.h"
#include "meter/link_error.h"
#include "meter/meter_link.h"
#include "meter/write_commands.h"

#include <QLocale>

// The meter commands, free of any window. A reading runs one whole exchange and returns the
// decoded reply or what failed; a writing command is a WireCommand (write_commands.h) sent
// with MeterLink::write. After a failure the port is closed and nothing else has changed:
// showing the failure, and enabling a window again, is the caller's part.
//
// The main window owns one SerialComm (its `Comm`) and one MeterLink on it, and reads so:
//
//   setEnabled(false);
//   const auto data = meter::readCurrentData(link, choice);
//   if (data) { ... TimeT1..4, TarAll, Tar1..4, Text1..7 <- data ... }
//   else      { ... "Ошибка связи!" from meter::linkErrorText(data.error()) ... }
//   setEnabled(true);
namespace meter {

// kCurrentDataRead: the 64-byte block.
LinkResult<CurrentData> readCurrentData(MeterLink& link, PortChoice choice,
                                        const QLocale& locale = QLocale());

// kClockRead: the seven clock bytes, then the summer-time byte if it follows right behind
// them.
LinkResult<ClockData> readClock(MeterLink& link, PortChoice choice);

} // namespace meter
