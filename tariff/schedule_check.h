#pragma once

#include "tariff/form3_members.h"
#include "tariff/schedule_record.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// Checks the four switching times the operator typed and makes, with the seven day bytes, the
// schedule record written to the meter. The grid window and the command-line writer both come
// through here, so the operator meets the same faults and the same texts in either.
namespace tariff {

// A time that is not a time of day: a non-digit or a missing character among its four digits,
// an hour above 24 or a minute above 59.
inline constexpr QStringView kTimeDoesNotExistText =
    u"Ошибка ввода времени переключения. Заданное время не существует!";
// The times fall somewhere between t1 and t4.
inline constexpr QStringView kTimesOutOfOrderText =
    u"Неверный ввод времени переключения.Время переключения должно быть в порядке возрастания.";
// Shown once the schedule has been handed to an open port.
inline constexpr QStringView kScheduleWrittenText = u"Данные успешно записаны";

// t1..t4 as a faulty box is reset to them; the mode presets set the same times.
inline constexpr std::array<QStringView, 4> kDefaultSwitchingTimes{u"07:00", u"09:00", u"19:00",
                                                                   u"23:00"};

// Checks one time given as its hour characters form3.ch and minute characters form3.MI. Sets
// form3.Damm when the time does not exist; otherwise CH1L and CH1 get the BCD hour, MI1 the BCD
// minute and kk the minutes since midnight. Hour 24 counts as 0, so 24:30 is 00:30.
void MyTimeCheck(Form3Members& form3);

// The first fault of a schedule: the box at fault (0 for t1 .. 3 for t4), the message for the
// operator and the text the box is reset to.
struct TimeFault {
    int box = 0;
    QString message;
    QString resetText;
    friend bool operator==(const TimeFault&, const TimeFault&) = default;
};

// Exactly one of the two is set: the record to write, or why there is none.
struct ScheduleCheck {
    std::optional<ScheduleRecord> record;
    std::optional<TimeFault> fault;
};

// Checks t1, t2, t3, t4 in turn, each taken from its text with characters 1-2 as the hour and
// 4-5 as the minute (the third is not looked at, so "12.30" and "12 30" pass), then checks
// that no time comes before the one ahead of it (equal times pass); for times out of order
// the fault is the earlier box of the first such pair. The day bytes go into the record as
// given.
ScheduleCheck checkSchedule(const std::array<QString, 4>& timeTexts,
                            const std::array<std::uint8_t, 7>& dayBytesSundayFirst);

// The same, working in form3's check values, which keep what the last time checked left there.
ScheduleCheck checkSchedule(const std::array<QString, 4>& timeTexts,
                            const std::array<std::uint8_t, 7>& dayBytesSundayFirst,
                            Form3Members& form3);

} // namespace tariff
