#include "meter/clock_fields.h"
#include "meter/write_commands.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace meter {
namespace {

TEST(WriteCommands, BytesOnTheWire)
{
    EXPECT_EQ(setClockCommand({2009, 10, 21, 3, 15, 30, 45}).bytes(),
              QByteArray::fromHex("c609102103153045"));
    EXPECT_EQ(setClockCommand({2099, 12, 31, 4, 0, 0, 0}).bytes(),
              QByteArray::fromHex("c699123104000000"));
    EXPECT_EQ(summerTimeCommand(true).bytes(), QByteArray::fromHex("4a05"));
    EXPECT_EQ(summerTimeCommand(false).bytes(), QByteArray::fromHex("4a00"));
    EXPECT_EQ(clearCommand().bytes(), QByteArray::fromHex("c322"));

    tariff::ScheduleRecord record;
    record.times = {{{0x07, 0x00}, {0x09, 0x00}, {0x19, 0x00}, {0x23, 0x59}}};
    record.days = {0x00, 0xE4, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(writeScheduleCommand(record).bytes(),
              QByteArray::fromHex("c4 0700 0700 0900 0900 1900 1900 2359 2359 00e40000000000"));
}

// The descriptors are what the link, vendrilctl's timing and its command table go by; the
// builders are what goes on the wire.
TEST(WriteCommands, BlocksMatchTheirDescriptors)
{
    const struct {
        const CommandDescriptor& descriptor;
        WireCommand command;
    } cases[] = {{kClockWrite, setClockCommand({2009, 10, 21, 3, 15, 30, 45})},
                 {kSummerTimeWrite, summerTimeCommand(true)},
                 {kClearWrite, clearCommand()},
                 {kScheduleWrite, writeScheduleCommand({})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor.name);
        EXPECT_EQ(c.descriptor.access, Access::Write);
        EXPECT_EQ(c.command.bytes().size(), c.descriptor.requestSize);
        EXPECT_EQ(static_cast<std::uint8_t>(c.command.bytes()[0]), c.descriptor.code);
        EXPECT_EQ(c.command.pauseCount, c.descriptor.pauseCount);
    }
}

TEST(DayNumber, CountsFromTheLastDayOf1995)
{
    EXPECT_EQ(dayNumber(1996, 1, 1), 1.0);
    EXPECT_EQ(dayNumber(2009, 10, 21), 5043.0);
    EXPECT_EQ(weekdayOf(dayNumber(2009, 10, 21)), 3);
    EXPECT_EQ(dayNumber(2009, 10, 25), 5047.0);
    EXPECT_EQ(weekdayOf(dayNumber(2009, 10, 25)), 7);
    EXPECT_EQ(weekdayOf(dayNumber(2004, 2, 29)), 7);
    EXPECT_EQ(weekdayOf(dayNumber(2004, 3, 1)), 1);
    EXPECT_EQ(weekdayOf(dayNumber(2099, 12, 31)), 4);
}

struct FieldRow {
    const char* name;
    ClockFieldTexts texts;
    // the first failure, or none when the block is built
    std::optional<ClockField> field;
    const char* message;
    const char* reset;
    std::optional<int> weekday;
    QByteArray bytes;
};

void PrintTo(const FieldRow& row, std::ostream* out)
{
    *out << row.name;
}

ClockFieldTexts fields(const char* year, const char* month, const char* day,
                       const char* hour = "15", const char* minute = "30",
                       const char* second = "45")
{
    return {QString::fromUtf8(year), QString::fromUtf8(month),  QString::fromUtf8(day),
            QString::fromUtf8(hour), QString::fromUtf8(minute), QString::fromUtf8(second)};
}

class ClockFieldsTest : public ::testing::TestWithParam<FieldRow> {};

TEST_P(ClockFieldsTest, FirstFailureOrTheBlock)
{
    const FieldRow& row = GetParam();
    const ClockCheck check = checkClockFields(row.texts);
    EXPECT_EQ(check.weekday, row.weekday);
    if (row.field) {
        ASSERT_TRUE(check.fault);
        EXPECT_FALSE(check.setting);
        EXPECT_EQ(check.fault->field, *row.field);
        EXPECT_EQ(check.fault->message, QString::fromUtf8(row.message));
        EXPECT_EQ(check.fault->reset, QString::fromUtf8(row.reset));
    } else {
        ASSERT_FALSE(check.fault);
        ASSERT_TRUE(check.setting);
        EXPECT_EQ(setClockCommand(*check.setting).bytes(), row.bytes);
    }
}

const char* const kYearDigits = "Ошибка ввода, Проверьте правильность написания года!";
const char* const kMonthDigits = "Ошибка ввода, Проверьте правильность написания месяца!";
const char* const kBadDay = "Неправильно введен день!";

INSTANTIATE_TEST_SUITE_P(
    Table, ClockFieldsTest,
    ::testing::Values(
        FieldRow{"Valid",
                 fields("2009", "10", "21"),
                 {},
                 "",
                 "",
                 3,
                 QByteArray::fromHex("c609102103153045")},
        FieldRow{"SundayIsSeven",
                 fields("2009", "10", "25", "00"),
                 {},
                 "",
                 "",
                 7,
                 QByteArray::fromHex("c609102507003045")},
        FieldRow{"CharactersAfterTheDigitsAreNotLookedAt",
                 fields("20091", "10x", "21"),
                 {},
                 "",
                 "",
                 3,
                 QByteArray::fromHex("c609102103153045")},
        FieldRow{"Year2100",
                 fields("2100", "01", "01"),
                 ClockField::Year,
                 "Данная программа действительна только до 2099 года.",
                 "2005",
                 {},
                 {}},
        FieldRow{"Year1999",
                 fields("1999", "01", "01"),
                 ClockField::Year,
                 "Неправильно введен год!",
                 "2005",
                 {},
                 {}},
        FieldRow{"YearWithALetter",
                 fields("20O9", "01", "01"),
                 ClockField::Year,
                 kYearDigits,
                 "2002",
                 {},
                 {}},
        FieldRow{"YearTooShort",
                 fields("209", "01", "01"),
                 ClockField::Year,
                 kYearDigits,
                 "2002",
                 {},
                 {}},
        FieldRow{"MonthOneCharacter",
                 fields("2009", "1", "01"),
                 ClockField::Month,
                 kMonthDigits,
                 "01",
                 {},
                 {}},
        FieldRow{"Month00",
                 fields("2009", "00", "01"),
                 ClockField::Month,
                 "Неправильно введен месяц!",
                 "01",
                 {},
                 {}},
        FieldRow{"Month13",
                 fields("2009", "13", "01"),
                 ClockField::Month,
                 "Неправильно введен месяц!",
                 "01",
                 {},
                 {}},
        FieldRow{"February29In2004",
                 fields("2004", "02", "29"),
                 {},
                 "",
                 "",
                 7,
                 QByteArray::fromHex("c604022907153045")},
        FieldRow{
            "February29In2005", fields("2005", "02", "29"), ClockField::Day, kBadDay, "01", {}, {}},
        FieldRow{"Day00", fields("2009", "10", "00"), ClockField::Day, kBadDay, "01", {}, {}},
        FieldRow{"April31", fields("2009", "04", "31"), ClockField::Day, kBadDay, "01", {}, {}},
        FieldRow{"DayWithASpace",
                 fields("2009", "10", " 1"),
                 ClockField::Day,
                 "Ошибка ввода, Проверьте правильность написания дня!",
                 "01",
                 {},
                 {}},
        // the weekday is known before a time field fails
        FieldRow{"Hour24",
                 fields("2009", "10", "21", "24"),
                 ClockField::Hour,
                 "Неправильно введены часы!",
                 "01",
                 3,
                 {}},
        FieldRow{"HourEmpty",
                 fields("2009", "10", "25", ""),
                 ClockField::Hour,
                 "Ошибка ввода, Проверьте правильность написания часа!",
                 "01",
                 7,
                 {}},
        FieldRow{"Minute60",
                 fields("2009", "10", "21", "12", "60"),
                 ClockField::Minute,
                 "Неправильно введены минуты!",
                 "01",
                 3,
                 {}},
        FieldRow{"MinuteLetter",
                 fields("2009", "10", "21", "12", "3a"),
                 ClockField::Minute,
                 "Ошибка ввода, Проверьте правильность написания минут!",
                 "01",
                 3,
                 {}},
        FieldRow{"Second60",
                 fields("2009", "10", "21", "12", "30", "60"),
                 ClockField::Second,
                 "Неправильно введены секунды!",
                 "01",
                 3,
                 {}},
        FieldRow{"SecondOneCharacter",
                 fields("2009", "10", "21", "12", "30", "5"),
                 ClockField::Second,
                 "Ошибка ввода, Проверьте правильность написания секунд!",
                 "01",
                 3,
                 {}}),
    [](const ::testing::TestParamInfo<FieldRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace meter
