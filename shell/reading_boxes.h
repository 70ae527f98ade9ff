#pragma once

#include <array>

class QLineEdit;

// The boxes of the main window that the meter readings fill. A reading that fails, and a
// clear, empty what they make untrue, so that the window never shows values that are not,
// or no longer, those of the meter on the port.
namespace shell {

struct MainControls;

// Filled by a current-data reading, in the order of its values.
std::array<QLineEdit*, 4> switchingTimeBoxes(MainControls& c);  // TimeT1..TimeT4
std::array<QLineEdit*, 4> tariffRegisterBoxes(MainControls& c); // Tar1..Tar4
std::array<QLineEdit*, 7> dayScheduleBoxes(MainControls& c);    // Text1 Monday .. Text7 Sunday

// TarAll and Tar1..Tar4.
void forgetEnergy(MainControls& c);
// Everything a current-data reading shows in the main window.
void forgetCurrentData(MainControls& c);
// Everything a clock reading shows: the date and time fields, DoW, Text8, and SummerHr
// cleared as at the start.
void forgetClock(MainControls& c);

} // namespace shell
