/*
 * Checks the packing of four zone tariffs into one day byte, two bits for each zone, in both
 * directions. Tables tie chosen bytes and names to literal results, and loops over all 256 values
 * then confirm that decoding followed by encoding gives the byte back, once through the strings of
 * Form3Members and once through the plain functions.
 */
#include "tariff/day_schedule.h"
#include "tariff/form3_members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tariff {
namespace {

// The text runs from zone 1 and s1..s4 from zone 4, so the two read in opposite order. Byte 0x1B
// is 00 01 10 11 in bits, which gives s1..s4 as T1, T2, T3, T4 and the text T4-T3-T2-T1.
struct DayRow {
    int byte;
    const char* text;
    // s1..s4: zone 4 first
    const char* s1;
    const char* s2;
    const char* s3;
    const char* s4;
};

void PrintTo(const DayRow& row, std::ostream* os)
{
    *os << row.text;
}

class MyTarifDecoding : public ::testing::TestWithParam<DayRow> {};

TEST_P(MyTarifDecoding, TextAndTopDownNames)
{
    const DayRow& row = GetParam();
    Form3Members form3;
    EXPECT_EQ(MyTarif(row.byte, form3), QLatin1String(row.text));
    EXPECT_EQ(form3.s1, QLatin1String(row.s1));
    EXPECT_EQ(form3.s2, QLatin1String(row.s2));
    EXPECT_EQ(form3.s3, QLatin1String(row.s3));
    EXPECT_EQ(form3.s4, QLatin1String(row.s4));
}

INSTANTIATE_TEST_SUITE_P(Bytes, MyTarifDecoding,
                         ::testing::Values(DayRow{0x00, "T1-T1-T1-T1", "T1", "T1", "T1", "T1"},
                                           DayRow{0x01, "T2-T1-T1-T1", "T1", "T1", "T1", "T2"},
                                           // zone 1 sits in the low bits
                                           DayRow{0x1B, "T4-T3-T2-T1", "T1", "T2", "T3", "T4"},
                                           DayRow{0x40, "T1-T1-T1-T2", "T2", "T1", "T1", "T1"},
                                           DayRow{0x90, "T1-T1-T2-T3", "T3", "T2", "T1", "T1"},
                                           DayRow{0xE4, "T1-T2-T3-T4", "T4", "T3", "T2", "T1"},
                                           DayRow{0xFF, "T4-T4-T4-T4", "T4", "T4", "T4", "T4"}),
                         [](const auto& info) {
                             std::string name = info.param.text;
                             // GoogleTest allows no dashes in test names, and the names must
                             // differ, so each row needs its own text.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A is zone 4 and D zone 1, so the weights are 64, 16, 4 and 1: T4, T3, T2, T1 give 3 * 64 + 2 *
// 16 + 1 * 4 + 0 = 228.
struct EncodeRow {
    const char* name;
    const char* A;
    const char* B;
    const char* C;
    const char* D;
    int v;
};

void PrintTo(const EncodeRow& row, std::ostream* os)
{
    *os << '\'' << row.A << "' '" << row.B << "' '" << row.C << "' '" << row.D << '\'';
}

class MyDayByteEncoding : public ::testing::TestWithParam<EncodeRow> {};

TEST_P(MyDayByteEncoding, NamesGiveByte)
{
    const EncodeRow& row = GetParam();
    Form3Members form3;
    // No day byte is -1, so the rows that expect 0 still prove that MyDayByte stored a result.
    form3.v = -1;
    form3.A = QString::fromLatin1(row.A);
    form3.B = QString::fromLatin1(row.B);
    form3.C = QString::fromLatin1(row.C);
    form3.D = QString::fromLatin1(row.D);
    MyDayByte(form3);
    EXPECT_EQ(form3.v, row.v);
}

INSTANTIATE_TEST_SUITE_P(Names, MyDayByteEncoding,
                         ::testing::Values(EncodeRow{"T2_T1_T1_T1", "T2", "T1", "T1", "T1", 64},
                                           EncodeRow{"T4_T3_T2_T1", "T4", "T3", "T2", "T1", 228},
                                           EncodeRow{"T4_T4_T4_T4", "T4", "T4", "T4", "T4", 255},
                                           // anything but T2..T4 counts as T1
                                           EncodeRow{"EmptyName", "T1", "T1", "T1", "", 0},
                                           EncodeRow{"CaseSpacesAndT5", "t4", "T5", " T3", "T4 ",
                                                     0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DaySchedule, EveryByteSurvivesMyTarifThenMyDayByte)
{
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int x = 0; x <= 255; ++x) {
        Form3Members form3;
        MyTarif(x, form3);
        // s1 and A both stand for zone 4, so the names go across in the same order. Copied in
        // reverse, 0x40 would come back as 0x01.
        form3.A = form3.s1;
        form3.B = form3.s2;
        form3.C = form3.s3;
        form3.D = form3.s4;
        MyDayByte(form3);
        EXPECT_EQ(form3.v, x);
    }
}

// The plain encoder vendrilctl takes is the grid's: every byte comes back from its names.
TEST(DaySchedule, EveryByteSurvivesDecodingThenEncoding)
{
    for (int x = 0; x <= 255; ++x)
        EXPECT_EQ(encodeDayByte(decodeDayByte(static_cast<std::uint8_t>(x))), x);
}

} // namespace
} // namespace tariff
