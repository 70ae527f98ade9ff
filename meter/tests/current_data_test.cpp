/*
 * Checks how a meter's current-data block is decoded into switching times, day schedules and
 * energy registers. Tests build a zeroed block, overwrite the bytes they care about, decode it and
 * compare the resulting text. Energy values are also decoded under two locales, because the
 * decimal separator follows the locale passed in.
 */
#include "meter/current_data.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <string>

namespace meter {
namespace {

// A 64-byte block of zeros with the given bytes written from the given offsets.
QByteArray block(std::initializer_list<std::pair<int, const char*>> fields)
{
    // Untouched bytes stay zero, so a test sees only the effect of the fields it names.
    QByteArray bytes(kCurrentDataSize, '\0');
    for (const auto& [offset, hex] : fields) {
        const QByteArray value = QByteArray::fromHex(hex);
        // Replacing as many bytes as are inserted keeps the block's length, provided the field
        // ends within it. fromHex skips the spaces used to group digits.
        bytes.replace(offset, value.size(), value);
    }
    return bytes;
}

// Russian writes the decimal separator as a comma and the C locale as a point; the expected texts
// have no digit grouping in either.
const QLocale kRussian(QLocale::Russian, QLocale::Russia);
const QLocale kC = QLocale::c();

TEST(CurrentDataDecoding, ZeroBlockShowsZerosAndAllT1)
{
    const CurrentData data = decodeCurrentData(QByteArray(kCurrentDataSize, '\0'), kRussian);
    for (const QString& time : data.TimeT)
        EXPECT_EQ(time, QStringLiteral("00:00"));
    EXPECT_EQ(data.TarAll, QStringLiteral("0"));
    for (const QString& energy : data.Tar)
        EXPECT_EQ(energy, QStringLiteral("0"));
    for (const QString& day : data.Text)
        EXPECT_EQ(day, QStringLiteral("T1-T1-T1-T1"));
    EXPECT_EQ(data.dayBytes, (std::array<std::uint8_t, 7>{}));
}

TEST(CurrentDataDecoding, SwitchingTimesComeFromTheSecondCopyShownAsHex)
{
    // Each four-byte record holds two copies of a time, and the last two bytes are the ones shown.
    // In the first record 99 99 is passed over and 07 30 becomes "07:30".
    const CurrentData data = decodeCurrentData(block({{0, "9999 0730"}, // first copy ignored
                                                      {4, "0000 1000"},
                                                      {8, "0000 1F5A"}, // invalid BCD shown as is
                                                      {12, "0000 2359"}}),
                                               kC);
    EXPECT_EQ(data.TimeT[0], QStringLiteral("07:30"));
    EXPECT_EQ(data.TimeT[1], QStringLiteral("10:00"));
    EXPECT_EQ(data.TimeT[2], QStringLiteral("1F:5A"));
    EXPECT_EQ(data.TimeT[3], QStringLiteral("23:59"));
}

TEST(CurrentDataDecoding, DaysGoMondayFirst)
{
    // The block starts the week on Sunday, and dayBytes keeps that order, while Text starts on
    // Monday, so byte 16 lands in Text[6]. Each day byte packs four two-bit tariffs, lowest pair
    // first: E4 is 11 10 01 00, read from the right as 0, 1, 2, 3, giving T1-T2-T3-T4.
    const CurrentData data = decodeCurrentData(block({{16, "00"},                // Sunday
                                                      {17, "E4 1B 40 90 FF 01"}, // Monday..Saturday
                                                      {23, "FF"}}),              // not a day byte
                                               kC);
    EXPECT_EQ(data.Text[0], QStringLiteral("T1-T2-T3-T4"));
    EXPECT_EQ(data.Text[1], QStringLiteral("T4-T3-T2-T1"));
    EXPECT_EQ(data.Text[4], QStringLiteral("T4-T4-T4-T4"));
    EXPECT_EQ(data.Text[5], QStringLiteral("T2-T1-T1-T1"));
    EXPECT_EQ(data.Text[6], QStringLiteral("T1-T1-T1-T1"));
    EXPECT_EQ((std::array<std::uint8_t, 7>{0x00, 0xE4, 0x1B, 0x40, 0x90, 0xFF, 0x01}),
              data.dayBytes);
}

struct EnergyRow {
    const char* name;
    const char* total;  // bytes 24..29
    const char* tariff; // bytes 30..34, read as T1
    const char* totalRu;
    const char* tariffRu;
    const char* totalC;
};

void PrintTo(const EnergyRow& row, std::ostream* os)
{
    *os << row.total << ' ' << row.tariff;
}

class EnergyDecoding : public ::testing::TestWithParam<EnergyRow> {};

TEST_P(EnergyDecoding, ShortestTextInTheLocale)
{
    const EnergyRow& row = GetParam();
    // Only the total and the T1 register are filled here; the other tariff registers stay zero.
    const QByteArray reply = block({{24, row.total}, {30, row.tariff}});
    const CurrentData ru = decodeCurrentData(reply, kRussian);
    EXPECT_EQ(ru.TarAll, QString::fromUtf8(row.totalRu));
    EXPECT_EQ(ru.Tar[0], QString::fromUtf8(row.tariffRu));
    EXPECT_EQ(decodeCurrentData(reply, kC).TarAll, QString::fromUtf8(row.totalC));
}

// Registers are BCD, high byte first, with the last byte as hundredths: 00 00 12 34 56 70 is
// 123456.70, shown without its trailing zero. In 3A 05 the byte 3A counts as 3, not 30, so the
// result is 3.05; five bytes of 1A count as 1 each and give 1010101.01.
INSTANTIATE_TEST_SUITE_P(
    Registers, EnergyDecoding,
    ::testing::Values(
        EnergyRow{"Tenths", "000012345670", "0000123456", "123456,7", "1234,56", "123456.7"},
        // the largest values the layout carries
        EnergyRow{"Largest", "999999999999", "9999999999", "9999999999,99", "99999999,99",
                  "9999999999.99"},
        // hundredths 00: a whole number, no separator
        EnergyRow{"WholeNumber", "000000123400", "0000000100", "1234", "1", "1234"},
        EnergyRow{"Hundredths", "000000000001", "0000000010", "0,01", "0,1", "0.01"},
        // a low nibble above 9 counts the high digit only, a high nibble above 9 counts 0
        EnergyRow{"NibblesAboveNine", "000000003A05", "00000000A3", "3,05", "0", "3.05"},
        EnergyRow{"AllNibblesAboveNine", "FFFFFFFFFFFF", "1A1A1A1A1A", "0", "1010101,01", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentDataDecoding, EachTariffRegisterHasItsOwnBytes)
{
    // The registers lie five bytes apart, and each gets a different value so that a wrong offset
    // or swapped order shows up.
    const CurrentData data = decodeCurrentData(
        block({{30, "0000000101"}, {35, "0000000202"}, {40, "0000000303"}, {45, "0000000404"}}),
        kC);
    EXPECT_EQ(data.Tar[0], QStringLiteral("1.01"));
    EXPECT_EQ(data.Tar[1], QStringLiteral("2.02"));
    EXPECT_EQ(data.Tar[2], QStringLiteral("3.03"));
    EXPECT_EQ(data.Tar[3], QStringLiteral("4.04"));
}

} // namespace
} // namespace meter
