#include "meter/clock_data.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace meter {
namespace {

struct ClockRow {
    const char* name;
    const char* bytes; // seven bytes, hex
    int eighth;        // -1: no eighth byte
    const char* year;
    const char* month;
    const char* day;
    const char* hour;
    const char* minute;
    const char* second;
    const char* dow;
    bool summer;
    const char* text8;
};

void PrintTo(const ClockRow& row, std::ostream* os)
{
    *os << row.name;
}

class ClockDecoding : public ::testing::TestWithParam<ClockRow> {};

TEST_P(ClockDecoding, FieldsAsTheFrameShowsThem)
{
    const ClockRow& row = GetParam();
    const ClockData clock = decodeClock(QByteArray::fromHex(row.bytes), row.eighth >= 0,
                                        static_cast<std::uint8_t>(row.eighth < 0 ? 0 : row.eighth));
    EXPECT_EQ(clock.Year, QLatin1String(row.year));
    EXPECT_EQ(clock.Month, QLatin1String(row.month));
    EXPECT_EQ(clock.Day, QLatin1String(row.day));
    EXPECT_EQ(clock.Hour, QLatin1String(row.hour));
    EXPECT_EQ(clock.Minute, QLatin1String(row.minute));
    EXPECT_EQ(clock.Second, QLatin1String(row.second));
    EXPECT_EQ(clock.DoW, QLatin1String(row.dow));
    EXPECT_EQ(clock.SummerHr, row.summer);
    EXPECT_EQ(clock.Text8, QString::fromUtf8(row.text8));
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, ClockDecoding,
    ::testing::Values(
        ClockRow{"Plain", "09102103153045", -1, "2009", "10", "21", "15", "30", "45", "3", false,
                 "Среда, 21 октября 2009"},
        ClockRow{"SummerOn", "09102103153045", 0x01, "2009", "10", "21", "15", "30", "45", "3",
                 true, "Среда, 21 октября 2009"},
        ClockRow{"SummerZero", "09102103153045", 0x00, "2009", "10", "21", "15", "30", "45", "3",
                 false, "Среда, 21 октября 2009"},
        ClockRow{"SummerFive", "09102103153045", 0x05, "2009", "10", "21", "15", "30", "45", "3",
                 false, "Среда, 21 октября 2009"},
        // the eighth byte's hex text read from its leading decimal digits: "1A" is 1, "10" is 10
        ClockRow{"Summer1A", "09102103153045", 0x1A, "2009", "10", "21", "15", "30", "45", "3",
                 true, "Среда, 21 октября 2009"},
        ClockRow{"Summer10", "09102103153045", 0x10, "2009", "10", "21", "15", "30", "45", "3",
                 false, "Среда, 21 октября 2009"},
        ClockRow{"SundayAsZero", "09102500120000", -1, "2009", "10", "25", "12", "00", "00", "7",
                 false, "Воскресенье, 25 октября 2009"},
        ClockRow{"SundayAsSeven", "09102507120000", -1, "2009", "10", "25", "12", "00", "00", "7",
                 false, "Воскресенье, 25 октября 2009"},
        // the hour's top bit
        ClockRow{"Hour92", "09102103923045", -1, "2009", "10", "21", "12", "30", "45", "3", false,
                 "Среда, 21 октября 2009"},
        ClockRow{"HourA3", "09102103A33045", -1, "2009", "10", "21", "23", "30", "45", "3", false,
                 "Среда, 21 октября 2009"},
        ClockRow{"Hour85", "09102103853045", -1, "2009", "10", "21", "05", "30", "45", "3", false,
                 "Среда, 21 октября 2009"},
        ClockRow{"Hour80", "09102103803045", -1, "2009", "10", "21", "00", "30", "45", "3", false,
                 "Среда, 21 октября 2009"},
        ClockRow{"Hour24IsMidnight", "09102103243045", -1, "2009", "10", "21", "00", "30", "45",
                 "3", false, "Среда, 21 октября 2009"},
        ClockRow{"HourPadded", "09102103073045", -1, "2009", "10", "21", "07", "30", "45", "3",
                 false, "Среда, 21 октября 2009"},
        ClockRow{"SingleDigitsPadded", "09090502070505", -1, "2009", "09", "05", "07", "05", "05",
                 "2", false, "Вторник, 5 сентебря 2009"},
        ClockRow{"Year2099December", "99123105235959", -1, "2099", "12", "31", "23", "59", "59",
                 "5", false, "Пятница, 31 декабря 2099"},
        // an invalid digit keeps the digit its place last received: month "1A" takes the 9 of
        // year "09", day "2F" the same 9; weekday "C" matches nothing and so is the 2 the day
        // left in the first place; hour "B5" keeps that 2
        ClockRow{"InvalidDigitsCarry", "091A2F0CB53045", -1, "2009", "19", "29", "25", "30", "45",
                 "2", false, ""},
        // a month below 10 shows its byte's hex text, so "0F" stays "0F"; the two-digit
        // weekday "10" matches nothing and is the day's 3; hour "2A" takes the day's 1
        ClockRow{"InvalidLowDigits", "0F0F31102A0A0B", -1, "2000", "0F", "31", "21", "0A", "0B",
                 "3", false, ""},
        // hour "2F" after day "14" carries to 24, which is midnight
        ClockRow{"CarryTo24", "091014032F0000", -1, "2009", "10", "14", "00", "00", "00", "3",
                 false, "Среда, 14 октября 2009"},
        // a matched weekday writes the first place: hour "F5" after weekday 0 reads 05, not
        // the 25 the day would have left
        ClockRow{"WeekdayFeedsHour", "09102100F50000", -1, "2009", "10", "21", "05", "00", "00",
                 "7", false, "Воскресенье, 21 октября 2009"}),
    [](const ::testing::TestParamInfo<ClockRow>& info) { return std::string(info.param.name); });

TEST(ClockDecoding, MissingBytesReadAsZero)
{
    const ClockData clock = decodeClock(QByteArray::fromHex("0910"), false, 0);
    EXPECT_EQ(clock.Day, QStringLiteral("00"));
    EXPECT_EQ(clock.DoW, QStringLiteral("7"));
    EXPECT_EQ(clock.Text8, QString());
}

} // namespace
} // namespace meter
