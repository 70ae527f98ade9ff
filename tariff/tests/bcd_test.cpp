/*
 * Checks the conversions between packed BCD bytes, their hexadecimal texts and their decimal
 * values. A table covers decoding, including nibbles above 9, and two plain tests cover encoding
 * and the reading of leading digits.
 */
#include "tariff/bcd.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

// One byte and what it decodes to. padded also goes into the name of the test instance, so two
// rows must not share it.
struct BcdRow {
    std::uint8_t byte;
    const char* hex;
    const char* padded;
    int value;
};

void PrintTo(const BcdRow& row, std::ostream* os)
{
    *os << "0x" << row.padded;
}

class BcdDecoding : public ::testing::TestWithParam<BcdRow> {};

TEST_P(BcdDecoding, TextsAndValue)
{
    const BcdRow& row = GetParam();
    EXPECT_EQ(hexText(row.byte), QLatin1String(row.hex));
    EXPECT_EQ(paddedHexText(row.byte), QLatin1String(row.padded));
    EXPECT_EQ(bcdValue(row.byte), row.value);
}

INSTANTIATE_TEST_SUITE_P(Bytes, BcdDecoding,
                         ::testing::Values(BcdRow{0x00, "0", "00", 0}, BcdRow{0x05, "5", "05", 5},
                                           BcdRow{0x10, "10", "10", 10},
                                           BcdRow{0x59, "59", "59", 59},
                                           BcdRow{0x99, "99", "99", 99},
                                           // low nibble above 9: only the high digit counts
                                           BcdRow{0x3A, "3A", "3A", 3},
                                           // high nibble above 9: no leading digit at all
                                           BcdRow{0xA3, "A3", "A3", 0}, BcdRow{0x0F, "F", "0F", 0},
                                           BcdRow{0xFF, "FF", "FF", 0}),
                         [](const auto& info) { return std::string("0x") + info.param.padded; });

// Covers 0 to 99, all that two decimal digits can hold. The round trip would also pass if both
// functions used the same wrong nibble order, so two literal bytes pin the layout.
TEST(BcdEncoding, EveryValueRoundTrips)
{
    for (int value = 0; value <= 99; ++value)
        EXPECT_EQ(bcdValue(toBcd(value)), value) << value;
    EXPECT_EQ(toBcd(59), 0x59);
    EXPECT_EQ(toBcd(7), 0x07);
}

// An empty text and one that starts with a letter both give 0, so the result does not tell a
// missing number from a real zero.
TEST(LeadingDecimalValue, StopsAtTheFirstNonDigit)
{
    EXPECT_EQ(leadingDecimalValue(QString()), 0);
    EXPECT_EQ(leadingDecimalValue(QStringLiteral("1A")), 1);
    EXPECT_EQ(leadingDecimalValue(QStringLiteral("A1")), 0);
    EXPECT_EQ(leadingDecimalValue(QStringLiteral("123")), 123);
}

} // namespace
} // namespace tariff
