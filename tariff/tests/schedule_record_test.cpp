/*
 * Pins the 23-byte layout of a schedule record from both sides: buildScheduleRecord writes each
 * time twice and then the days, and parseScheduleRecord reads that back. One sample record feeds
 * the build and parse tests. The remaining tests cover the two-byte form of a single time and the
 * text shown for it.
 */
#include "tariff/schedule_record.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

// The four times and seven days all differ, so two fields exchanged in the record cannot cancel
// out.
ScheduleRecord sampleRecord()
{
    ScheduleRecord record;
    record.times = {SwitchingTime{0x07, 0x00}, SwitchingTime{0x10, 0x30}, SwitchingTime{0x19, 0x00},
                    SwitchingTime{0x23, 0x59}};
    record.days = {0x00, 0xE4, 0x1B, 0x40, 0x90, 0xFF, 0x01};
    return record;
}

TEST(ScheduleRecord, BuildsBothCopiesThenSundayFirstDays)
{
    const QByteArray expected = QByteArray::fromHex("0700 0700"      // t1, twice
                                                    "1030 1030"      // t2
                                                    "1900 1900"      // t3
                                                    "2359 2359"      // t4
                                                    "00"             // Sunday
                                                    "E4 1B 40 90 FF" // Monday..Friday
                                                    "01");           // Saturday
    EXPECT_EQ(buildScheduleRecord(sampleRecord()).toHex(' '), expected.toHex(' '));
}

TEST(ScheduleRecord, ParseRoundTripsWhatBuildWrote)
{
    EXPECT_EQ(parseScheduleRecord(buildScheduleRecord(sampleRecord())), sampleRecord());
}

TEST(ScheduleRecord, ParseTakesTheSecondCopyOfEachTime)
{
    // Time k, counted from 0, takes four bytes from 4 * k, with its second copy at 4 * k + 2. For
    // the last time that is 14 and 15, the bytes changed below.
    QByteArray bytes = buildScheduleRecord(sampleRecord());
    bytes[0] = char(0x11); // first copy of t1 differs
    bytes[1] = char(0x11);
    bytes[14] = char(0x22); // second copy of t4 differs
    bytes[15] = char(0x45);
    const auto record = parseScheduleRecord(bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->times[0], (SwitchingTime{0x07, 0x00}));
    EXPECT_EQ(record->times[3], (SwitchingTime{0x22, 0x45}));
}

TEST(ScheduleRecord, ParseReadsOnlyTheFirst23BytesAndRefusesFewer)
{
    // 23 + 41 = 64 bytes; the filler after the record must not affect the result.
    QByteArray bytes = buildScheduleRecord(sampleRecord()) + QByteArray(41, '\x77');
    EXPECT_EQ(parseScheduleRecord(bytes), sampleRecord());
    // One byte short, 22 in all, lacks only Saturday, yet the whole record is refused.
    EXPECT_FALSE(parseScheduleRecord(bytes.left(kScheduleRecordSize - 1)));
}

struct TimeRow {
    int hour;
    int minute;
    SwitchingTime bytes;
    const char* text;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of TimeRow; without
// it a failing row is printed as raw bytes.
void PrintTo(const TimeRow& row, std::ostream* os)
{
    *os << row.text;
}

class SwitchingTimeCodec : public ::testing::TestWithParam<TimeRow> {};

TEST_P(SwitchingTimeCodec, EncodesAndShows)
{
    const TimeRow& row = GetParam();
    // The digits are carried over, not the binary value: minute 59 becomes 0x59, not 0x3B.
    EXPECT_EQ(encodeSwitchingTime(row.hour, row.minute), row.bytes);
    EXPECT_EQ(switchingTimeText(row.bytes), QLatin1String(row.text));
}

INSTANTIATE_TEST_SUITE_P(Times, SwitchingTimeCodec,
                         ::testing::Values(TimeRow{0, 0, {0x00, 0x00}, "00:00"},
                                           TimeRow{7, 30, {0x07, 0x30}, "07:30"},
                                           TimeRow{19, 0, {0x19, 0x00}, "19:00"},
                                           TimeRow{23, 59, {0x23, 0x59}, "23:59"}),
                         [](const auto& info) {
                             // Test names may not contain a colon, so it is left out: "07:30"
                             // gives "At0730".
                             std::string name = "At";
                             for (const char* c = info.param.text; *c; ++c)
                                 if (*c != ':')
                                     name += *c;
                             return name;
                         });

TEST(SwitchingTimeText, ShowsInvalidBytesAsTheirHexDigits)
{
    // Half bytes above 9 appear as upper-case letters, and the leading zero of 0x0A is kept.
    EXPECT_EQ(switchingTimeText({0x1F, 0x0A}), QStringLiteral("1F:0A"));
    EXPECT_EQ(switchingTimeText({0xFF, 0xFF}), QStringLiteral("FF:FF"));
}

} // namespace
} // namespace tariff
