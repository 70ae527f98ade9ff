#pragma once

#include "meter/clock_data.h"
#include "meter/current_data.h"
#include "meter/meter_link.h"

#include <QLocale>

#include <optional>

// The reading commands of the main window, free of any window. Each runs one whole
// exchange and returns the decoded reply, or nothing when the link failed; the failure has
// then been reported to the operator, the main window re-enabled through the link's
// callback and the port closed.
//
// The main window owns one SerialComm (its `Comm`) and one MeterLink built on it with its
// own setEnabled as the callback, and calls the commands so:
//
//   setEnabled(false);
//   if (auto data = meter::readCurrentData(link, choice)) {
//       ... TimeT1..4 <- data->TimeT, TarAll, Tar1..4 <- data->Tar, Text1..7 <- data->Text ...
//       meter::handToForm3(*data, form3);   // and Form2's l = data->l
//   }
//   setEnabled(true);
//
//   setEnabled(false);
//   if (auto clock = meter::readClock(link, choice)) {
//       ... untick SummerHour; if it was ticked its click handler rewrites the settings ...
//       ... Year, Month, Day, Hour, DoW, Minute, Second, Text8 <- clock's texts ...
//       setEnabled(true);
//       ... SummerHr <- clock->SummerHr ? 1 : 0; MyRead gets the focus ...
//   } else {
//       setEnabled(true);
//   }
//
// (After a failure the link has already enabled the window; enabling again is harmless.)
// A failed reading changes nothing the window shows: no box, no Form3 member, neither
// SummerHr nor SummerHour, no focus.
namespace meter {

// Command 0xC5: 64 bytes within 800000 polls.
std::optional<CurrentData> readCurrentData(MeterLink& link, PortChoice choice,
                                           const QLocale& locale = QLocale());

// Command 0xA5: 7 bytes within 100000 polls, then the summer-time byte if it follows right
// behind them.
std::optional<ClockData> readClock(MeterLink& link, PortChoice choice);

} // namespace meter
