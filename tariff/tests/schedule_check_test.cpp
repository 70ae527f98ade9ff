/*
 * Runs checkSchedule over tables of four typed switching times, and MyTimeCheck over single pairs
 * of hour and minute texts. A schedule row ends either in a record, compared through the bytes
 * that buildScheduleRecord makes of it, or in one fault, compared by its box, message and reset
 * text. The day bytes are the same for every row, so the times alone decide the outcome. The
 * MyTimeCheck rows pass input and results through the fields of one Form3Members.
 */
#include "tariff/schedule_check.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tariff {
namespace {

// Both messages are compared character for character, spacing and punctuation included, so any
// change to the wording in the program must be repeated here.
const QString kNotATime =
    QStringLiteral("Ошибка ввода времени переключения. Заданное время не существует!");
const QString kOutOfOrder = QStringLiteral("Неверный ввод времени переключения.Время "
                                           "переключения должно быть в порядке возрастания.");

// NotATime and OutOfOrder rows expect the same shape of result, a fault and no record; the outcome
// only picks which message the fault must carry.
enum class Outcome { Written, NotATime, OutOfOrder };

// Fields that do not belong to the row's outcome are fillers the test never reads: 0 and "" in a
// Written row, nullptr for the bytes in a fault row.
struct ScheduleCase {
    const char* name;
    // UTF-8 text as typed; the index of a time is also the number of its box.
    std::array<const char*, 4> times;
    Outcome outcome;
    // Written: the record's 16 time bytes in hex. Otherwise: the box at fault and its reset text.
    const char* timeBytes;
    // Counts from 0, so a bad third time is box 2.
    int box;
    // Follows the box and not what was typed: 07:00, 09:00, 19:00 and 23:00 for boxes 0 to 3.
    const char* resetText;
};

class CheckSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(CheckSchedule, GivesTheRecordOrTheFirstFault)
{
    const ScheduleCase& c = GetParam();
    std::array<QString, 4> times;
    // The full-width digits take three bytes each in UTF-8. Read as Latin-1 they would become
    // three characters each, and that row would no longer test a five-character time with foreign
    // digits.
    for (int k = 0; k < 4; ++k)
        times[k] = QString::fromUtf8(c.times[k]);
    // Seven different values, so a day that is swapped, shifted or dropped on its way into the
    // record shows up in the comparison.
    const std::array<std::uint8_t, 7> days{0x00, 0xE4, 0x1B, 0x40, 0x90, 0xFF, 0x01};

    const ScheduleCheck check = checkSchedule(times, days);

    if (c.outcome == Outcome::Written) {
        // The assertions stop the test here, so the record is dereferenced below only when there
        // is one. The fault's message is read only if the first assertion fails, which is when a
        // fault exists.
        ASSERT_FALSE(check.fault) << check.fault->message.toStdString();
        ASSERT_TRUE(check.record);
        // fromHex skips the spaces, so the groups are for the reader only. 16 time bytes and 7 day
        // bytes make the 23 of a record.
        const QByteArray expected = QByteArray::fromHex(c.timeBytes) +
                                    QByteArray::fromHex("00 E4 1B 40 90 FF 01"); // Sunday first
        // Compared as spaced hex text so that a failure prints readable bytes.
        EXPECT_EQ(buildScheduleRecord(*check.record).toHex(' '), expected.toHex(' '));
        return;
    }
    EXPECT_FALSE(check.record);
    // Must be an assertion that stops the test, since the lines below dereference the fault.
    ASSERT_TRUE(check.fault);
    EXPECT_EQ(check.fault->box, c.box);
    EXPECT_EQ(check.fault->message, c.outcome == Outcome::NotATime ? kNotATime : kOutOfOrder);
    EXPECT_EQ(check.fault->resetText, QLatin1String(c.resetText));
}

// Each time stands twice, one decimal digit to a half byte: 19:00 gives 19 00 19 00.
constexpr const char* kDefaultTimeBytes = "0700 0700 0900 0900 1900 1900 2300 2300";

// Hour 24 becomes hour 0 before the order is checked: 24:00 in the first box passes as 00:00, but
// in the last box it falls before 19:00 and is out of order. Equal neighbours are in order. An
// order fault names the earlier box of the first falling pair, so 07:00, 20:00, 19:00, 18:00
// blames box 1, although the next pair falls too.
INSTANTIATE_TEST_SUITE_P(
    Times, CheckSchedule,
    ::testing::Values(
        ScheduleCase{"Defaults",
                     {"07:00", "09:00", "19:00", "23:00"},
                     Outcome::Written,
                     kDefaultTimeBytes,
                     0,
                     ""},
        ScheduleCase{"LastMinuteOfTheDay",
                     {"07:00", "09:00", "19:00", "23:59"},
                     Outcome::Written,
                     "0700 0700 0900 0900 1900 1900 2359 2359",
                     0,
                     ""},
        ScheduleCase{"Hour24IsMidnight",
                     {"24:00", "09:00", "19:00", "23:00"},
                     Outcome::Written,
                     "0000 0000 0900 0900 1900 1900 2300 2300",
                     0,
                     ""},
        ScheduleCase{"Hour24KeepsItsMinutes",
                     {"24:30", "09:00", "19:00", "23:00"},
                     Outcome::Written,
                     "0030 0030 0900 0900 1900 1900 2300 2300",
                     0,
                     ""},
        ScheduleCase{"DotSeparator",
                     {"07:00", "12.30", "19:00", "23:00"},
                     Outcome::Written,
                     "0700 0700 1230 1230 1900 1900 2300 2300",
                     0,
                     ""},
        ScheduleCase{"SpaceSeparator",
                     {"07:00", "12 30", "19:00", "23:00"},
                     Outcome::Written,
                     "0700 0700 1230 1230 1900 1900 2300 2300",
                     0,
                     ""},
        ScheduleCase{"EqualTimes",
                     {"09:00", "09:00", "19:00", "23:00"},
                     Outcome::Written,
                     "0900 0900 0900 0900 1900 1900 2300 2300",
                     0,
                     ""},
        ScheduleCase{"OneDigitHour",
                     {"7:30", "09:00", "19:00", "23:00"},
                     Outcome::NotATime,
                     nullptr,
                     0,
                     "07:00"},
        ScheduleCase{
            "EmptyBox", {"07:00", "", "19:00", "23:00"}, Outcome::NotATime, nullptr, 1, "09:00"},
        ScheduleCase{
            "Hour25", {"07:00", "09:00", "25:00", "23:00"}, Outcome::NotATime, nullptr, 2, "19:00"},
        ScheduleCase{"Minute60",
                     {"07:00", "12:60", "19:00", "23:00"},
                     Outcome::NotATime,
                     nullptr,
                     1,
                     "09:00"},
        ScheduleCase{"OneDigitMinute",
                     {"07:00", "09:00", "19:00", "23:5"},
                     Outcome::NotATime,
                     nullptr,
                     3,
                     "23:00"},
        ScheduleCase{"LetterAmongDigits",
                     {"07:00", "09:00", "1O:00", "23:00"},
                     Outcome::NotATime,
                     nullptr,
                     2,
                     "19:00"},
        ScheduleCase{"FullWidthDigits",
                     {"０７:００", "09:00", "19:00", "23:00"},
                     Outcome::NotATime,
                     nullptr,
                     0,
                     "07:00"},
        ScheduleCase{"InvalidT3AfterValidT1T2",
                     {"08:00", "10:00", "xx:00", "23:00"},
                     Outcome::NotATime,
                     nullptr,
                     2,
                     "19:00"},
        // every time is checked before their order is
        ScheduleCase{"InvalidTimeBeforeOrder",
                     {"09:00", "07:00", "19:00", "99:99"},
                     Outcome::NotATime,
                     nullptr,
                     3,
                     "23:00"},
        ScheduleCase{"T1AfterT2",
                     {"09:00", "07:00", "19:00", "23:00"},
                     Outcome::OutOfOrder,
                     nullptr,
                     0,
                     "07:00"},
        ScheduleCase{"T2AfterT3",
                     {"07:00", "20:00", "19:00", "23:00"},
                     Outcome::OutOfOrder,
                     nullptr,
                     1,
                     "09:00"},
        ScheduleCase{"T3AfterT4",
                     {"07:00", "09:00", "23:30", "23:00"},
                     Outcome::OutOfOrder,
                     nullptr,
                     2,
                     "19:00"},
        ScheduleCase{"Hour24InT4IsBeforeT3",
                     {"07:00", "09:00", "19:00", "24:00"},
                     Outcome::OutOfOrder,
                     nullptr,
                     2,
                     "19:00"},
        ScheduleCase{"FirstPairOutOfOrderCounts",
                     {"07:00", "20:00", "19:00", "18:00"},
                     Outcome::OutOfOrder,
                     nullptr,
                     1,
                     "09:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three numbers are expectations for accepted input only; rows with Damm true fill them with
// zeros.
struct TimeCheckCase {
    const char* name;
    const char* ch;
    const char* MI;
    bool Damm;
    int hourByte; // CH1L and CH1
    int MI1;
    int kk;
};

class MyTimeCheckValues : public ::testing::TestWithParam<TimeCheckCase> {};

TEST_P(MyTimeCheckValues, LeavesBcdBytesAndMinutesOrDamm)
{
    const TimeCheckCase& c = GetParam();
    Form3Members form3;
    // Starts as the opposite of the expected value, so the test fails if MyTimeCheck leaves the
    // flag untouched, whether it should have set or cleared it.
    form3.Damm = !c.Damm;
    form3.ch = QString::fromLatin1(c.ch);
    form3.MI = QString::fromLatin1(c.MI);
    MyTimeCheck(form3);
    EXPECT_EQ(form3.Damm, c.Damm);
    // For refused input the test fixes nothing but the flag.
    if (c.Damm)
        return;
    EXPECT_EQ(form3.CH1L, c.hourByte);
    EXPECT_EQ(form3.CH1, c.hourByte);
    EXPECT_EQ(form3.MI1, c.MI1);
    EXPECT_EQ(form3.kk, c.kk);
}

// Bytes hold decimal digits, so "19" must give 0x19 and not 0x13. The last number is hour * 60 +
// minute: 19 * 60 + 59 = 1199. Hour "24" counts as 0, which leaves 30 for "24" and "30". A single
// digit or an empty text is refused, not padded.
INSTANTIATE_TEST_SUITE_P(
    Values, MyTimeCheckValues,
    ::testing::Values(TimeCheckCase{"Morning", "07", "30", false, 0x07, 0x30, 450},
                      TimeCheckCase{"Evening", "19", "59", false, 0x19, 0x59, 1199},
                      TimeCheckCase{"Midnight24", "24", "30", false, 0x00, 0x30, 30},
                      TimeCheckCase{"Hour25", "25", "00", true, 0, 0, 0},
                      TimeCheckCase{"Minute60", "12", "60", true, 0, 0, 0},
                      TimeCheckCase{"MissingHourDigit", "7", "30", true, 0, 0, 0},
                      TimeCheckCase{"NoMinute", "12", "", true, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
