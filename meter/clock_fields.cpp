/*
 * Checks the date and time typed as six texts and turns them into a clock setting.
 * checkClockFields goes from the year down to the second and stops at the first bad field,
 * returning a fault with a message and a replacement text from a table of rules. Later checks rely
 * on earlier ones: the day's limit needs a valid year and month, and the weekday needs a valid
 * date. The weekday is not typed but derived from a count of days that starts in 1996. The setting
 * is filled in only when all six fields pass.
 */
#include "clock_fields.h"

#include <array>
#include <cmath>

namespace meter {

namespace {

// February has 28 days here; monthLength() and dayNumber() each add the leap day themselves.
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The value of the first n characters when each is a digit.
std::optional<int> leadingDigits(const QString& text, int n)
{
    // A shorter text is refused, so "7" is no month while "07" is. Characters after the first n
    // are not looked at.
    if (text.size() < n)
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Compares with the ASCII digits, as QChar::isDigit() would also accept the digits of
        // other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The month must be 1 to 12, as it indexes the table. Taking each fourth year as a leap year is
// right for the accepted years 2002 to 2099, which contain no exception such as 2100.
int monthLength(int year, int month)
{
    if (month == 2 && (year - 1996) % 4 == 0)
        return 29;
    return kMonthLengths[month - 1];
}

struct FieldRule {
    ClockField field;
    int digits;
    const char* digitMessage;
    const char* digitReset;
    const char* rangeMessage;
    const char* rangeReset;
};

// The entries must stay in the order of ClockField's values, because the field itself is the
// index.
const FieldRule& rule(ClockField field)
{
    static const std::array<FieldRule, 6> rules = {{
        {ClockField::Year, 4, "Ошибка ввода, Проверьте правильность написания года!", "2002",
         "Неправильно введен год!", "2005"},
        {ClockField::Month, 2, "Ошибка ввода, Проверьте правильность написания месяца!", "01",
         "Неправильно введен месяц!", "01"},
        {ClockField::Day, 2, "Ошибка ввода, Проверьте правильность написания дня!", "01",
         "Неправильно введен день!", "01"},
        {ClockField::Hour, 2, "Ошибка ввода, Проверьте правильность написания часа!", "01",
         "Неправильно введены часы!", "01"},
        {ClockField::Minute, 2, "Ошибка ввода, Проверьте правильность написания минут!", "01",
         "Неправильно введены минуты!", "01"},
        {ClockField::Second, 2, "Ошибка ввода, Проверьте правильность написания секунд!", "01",
         "Неправильно введены секунды!", "01"},
    }};
    return rules[static_cast<int>(field)];
}

ClockFieldFault digitFault(ClockField field)
{
    const FieldRule& r = rule(field);
    return {field, QString::fromUtf8(r.digitMessage), QString::fromUtf8(r.digitReset)};
}

// A message passed in replaces the table's, but the reset text still comes from the table: a year
// above 2099 gets its own message and the usual "2005".
ClockFieldFault rangeFault(ClockField field, const char* message = nullptr)
{
    const FieldRule& r = rule(field);
    return {field, QString::fromUtf8(message ? message : r.rangeMessage),
            QString::fromUtf8(r.rangeReset)};
}

} // namespace

// Numbers the days so that 1 January 1996, a Monday, is 1. For 1 March 2026, d is 30: 365 * 30,
// plus 7 whole four-year cycles, plus 1, plus 59 days of January and February, plus 1 makes 11018.
// Years before 1996 are not provided for.
double dayNumber(int year, int month, int day)
{
    const int d = year - 1996;
    const int q = d / 4;
    const int r = d % 4;
    // q counts the leap days of completed cycles. In the three years after a leap year, that
    // year's own leap day has passed as well.
    const int extra = r != 0 ? 1 : 0;
    const int leap = r == 0 ? 1 : 0;
    int m = 0;
    for (int k = 1; k < month && k <= 12; ++k)
        m += kMonthLengths[k - 1];
    // The current year's leap day counts from March on.
    if (month >= 3)
        m += leap;
    return 365.0 * d + q + extra + m + day;
}

// Gives 1 for Monday to 7 for Sunday. A remainder of 0 is a Sunday: 11018, for 1 March 2026, is
// divisible by 7.
int weekdayOf(double number)
{
    const int w = static_cast<int>(std::fmod(number, 7.0));
    return w == 0 ? 7 : w;
}

ClockCheck checkClockFields(const ClockFieldTexts& texts)
{
    ClockCheck check;

    const auto year = leadingDigits(texts.Year, 4);
    if (!year) {
        check.fault = digitFault(ClockField::Year);
        return check;
    }
    // Stored before the range check, so a year out of range is still returned with its fault; the
    // month and the day work the same way.
    check.year = *year;
    if (*year < 2002) {
        check.fault = rangeFault(ClockField::Year);
        return check;
    }
    if (*year > 2099) {
        check.fault =
            rangeFault(ClockField::Year, "Данная программа действительна только до 2099 года.");
        return check;
    }

    const auto month = leadingDigits(texts.Month, 2);
    if (!month) {
        check.fault = digitFault(ClockField::Month);
        return check;
    }
    check.month = *month;
    if (*month < 1 || *month > 12) {
        check.fault = rangeFault(ClockField::Month);
        return check;
    }

    const auto day = leadingDigits(texts.Day, 2);
    if (!day) {
        check.fault = digitFault(ClockField::Day);
        return check;
    }
    check.day = *day;
    if (*day < 1 || *day > monthLength(*year, *month)) {
        check.fault = rangeFault(ClockField::Day);
        return check;
    }
    // Set as soon as the date is valid, so it is returned even when a time field then fails.
    check.weekday = weekdayOf(dayNumber(*year, *month, *day));

    struct Time {
        ClockField field;
        const QString& text;
        int max;
    };
    const std::array<Time, 3> times = {{{ClockField::Hour, texts.Hour, 23},
                                        {ClockField::Minute, texts.Minute, 59},
                                        {ClockField::Second, texts.Second, 59}}};
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < times.size(); ++i) {
        const auto value = leadingDigits(times[i].text, 2);
        if (!value) {
            check.fault = digitFault(times[i].field);
            return check;
        }
        // No lower limit is needed, since a text of digits alone cannot be negative.
        if (*value > times[i].max) {
            check.fault = rangeFault(times[i].field);
            return check;
        }
        values[i] = *value;
    }
    check.setting =
        ClockSetting{*year, *month, *day, *check.weekday, values[0], values[1], values[2]};
    return check;
}

} // namespace meter
