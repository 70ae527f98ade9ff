#pragma once

#include "meter/write_commands.h"

#include <QString>

#include <optional>

// The checks of a date and time typed for the meter clock, one field at a time in a fixed
// order, each with the message the operator sees and the text its box is reset to.
namespace meter {

enum class ClockField { Year, Month, Day, Hour, Minute, Second };

struct ClockFieldTexts {
    QString Year, Month, Day, Hour, Minute, Second;
};

struct ClockFieldFault {
    ClockField field = ClockField::Year;
    QString message;
    QString reset;
};

// How far the fields got. year, month and day are set as soon as each passed its digit
// check, weekday as soon as the day passed its range check: a window shows the weekday even
// when a time field then fails.
struct ClockCheck {
    std::optional<int> year, month, day;
    std::optional<int> weekday;          // 1 Monday .. 7 Sunday
    std::optional<ClockSetting> setting; // all six fields passed
    std::optional<ClockFieldFault> fault;
};

// Year, month, day, hour, minute, second in this order, digits first and then the range;
// the first failure ends the check. Year needs four digits and 2002..2099, the others two;
// characters after them are not looked at.
ClockCheck checkClockFields(const ClockFieldTexts& texts);

// Days since 31 December 1995 (1 January 1996, a Monday, is day 1), by a four-year leap
// rule that holds for 1996..2099.
double dayNumber(int year, int month, int day);

// 1 Monday .. 7 Sunday for a day number.
int weekdayOf(double dayNumber);

} // namespace meter
