/*
 * Turns four typed switching times and seven day bytes into a schedule record, or into the first
 * fault found. Each text is cut into hour and minute characters placed in a Form3Members, where
 * MyTimeCheck reads them and leaves its answer; checkSchedule copies that answer out before the
 * next time overwrites it. The order of the times is compared only after all four have passed on
 * their own.
 */
#include "schedule_check.h"

namespace tariff {

namespace {

// The value of the character "0".."9" at i; -1 for any other character or none.
int digitAt(const QString& text, qsizetype i)
{
    if (i >= text.size())
        return -1;
    const QChar c = text.at(i);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

TimeFault faultAt(int box, QStringView message)
{
    return {box, message.toString(), kDefaultSwitchingTimes[box].toString()};
}

} // namespace

void MyTimeCheck(Form3Members& form3)
{
    // CH1L is not cleared here, so after a bad hour it still holds the hour of an earlier time.
    form3.MI1 = 0;
    form3.CH1 = 0;
    form3.kk = 0;
    form3.Damm = false;

    int hourTens = digitAt(form3.ch, 0);
    int hourUnits = digitAt(form3.ch, 1);
    if (hourTens < 0 || hourUnits < 0) {
        form3.Damm = true;
        return;
    }
    // This comes before the range test, which would refuse 24. It also makes 24:00 the earliest
    // time of the day in kk, not the latest.
    if (hourTens == 2 && hourUnits == 4) {
        hourTens = 0;
        hourUnits = 0;
    }
    const int hour = 10 * hourTens + hourUnits;
    if (hour > 23) {
        form3.Damm = true;
        return;
    }
    // Tens go into the high nibble: hour 19 gives 16 * 1 + 9 = 25, which is 0x19. A bad minute
    // further down leaves this hour set.
    form3.CH1L = form3.CH1 = static_cast<std::int16_t>(16 * hourTens + hourUnits);

    const int minuteTens = digitAt(form3.MI, 0);
    const int minuteUnits = digitAt(form3.MI, 1);
    if (minuteTens < 0 || minuteUnits < 0) {
        form3.Damm = true;
        return;
    }
    const int minute = 10 * minuteTens + minuteUnits;
    if (minute > 59) {
        form3.Damm = true;
        return;
    }
    form3.MI1 = static_cast<std::int16_t>(16 * minuteTens + minuteUnits);
    form3.kk = static_cast<std::int16_t>(60 * hour + minute);
}

ScheduleCheck checkSchedule(const std::array<QString, 4>& timeTexts,
                            const std::array<std::uint8_t, 7>& dayBytesSundayFirst)
{
    Form3Members form3;
    return checkSchedule(timeTexts, dayBytesSundayFirst, form3);
}

ScheduleCheck checkSchedule(const std::array<QString, 4>& timeTexts,
                            const std::array<std::uint8_t, 7>& dayBytesSundayFirst,
                            Form3Members& form3)
{
    ScheduleRecord record;
    record.days = dayBytesSundayFirst;
    std::array<int, 4> minutes{};
    for (int k = 0; k < 4; ++k) {
        // mid gives a shorter or empty string when the text ends early, and digitAt turns that
        // into -1. "7:30" gives "7:" and fails at the colon.
        form3.ch = timeTexts[k].mid(0, 2);
        form3.MI = timeTexts[k].mid(3, 2);
        MyTimeCheck(form3);
        if (form3.Damm)
            return {std::nullopt, faultAt(k, kTimeDoesNotExistText)};
        record.times[k] = {static_cast<std::uint8_t>(form3.CH1),
                           static_cast<std::uint8_t>(form3.MI1)};
        minutes[k] = form3.kk;
    }
    for (int k = 0; k < 3; ++k) {
        if (minutes[k] > minutes[k + 1])
            return {std::nullopt, faultAt(k, kTimesOutOfOrderText)};
    }
    return {record, std::nullopt};
}

} // namespace tariff
