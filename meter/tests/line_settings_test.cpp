/*
 * Pins down how a settings text of speed, parity, data bits and stop bits is parsed, and how long
 * one byte takes on the line with the result. Each table row pairs a text with the settings
 * expected from it, or with nullopt where the text must be refused, and runs as a test of its own.
 * The byte time checks dereference the parser's result directly, so their texts must be ones it
 * accepts.
 */
#include "meter/line_settings.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <string>

namespace meter {
namespace {

using Parity = LineSettings::Parity;
using StopBits = LineSettings::StopBits;

struct SettingsRow {
    const char* text;
    std::optional<LineSettings> expected;
};

void PrintTo(const SettingsRow& row, std::ostream* os)
{
    *os << (*row.text ? row.text : "empty");
}

class LineSettingsParsing : public ::testing::TestWithParam<SettingsRow> {};

TEST_P(LineSettingsParsing, Parses)
{
    EXPECT_EQ(parseLineSettings(QString::fromLatin1(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineSettingsParsing,
    ::testing::Values(
        SettingsRow{"600,n,8,1", LineSettings{600, Parity::None, 8, StopBits::One}},
        SettingsRow{"600,N,8,1", LineSettings{600, Parity::None, 8, StopBits::One}},
        SettingsRow{"9600,O,8,1", LineSettings{9600, Parity::Odd, 8, StopBits::One}},
        SettingsRow{"9600,o,8,1", LineSettings{9600, Parity::Odd, 8, StopBits::One}},
        SettingsRow{"1200,e,7,2", LineSettings{1200, Parity::Even, 7, StopBits::Two}},
        SettingsRow{"4800,M,8,1.5", LineSettings{4800, Parity::Mark, 8, StopBits::OneAndHalf}},
        SettingsRow{"", std::nullopt}, SettingsRow{"600,n,8", std::nullopt},
        SettingsRow{"600,x,8,1", std::nullopt}, SettingsRow{"0,n,8,1", std::nullopt},
        SettingsRow{"fast,n,8,1", std::nullopt}, SettingsRow{"600,n,9,1", std::nullopt},
        SettingsRow{"600,n,8,3", std::nullopt}, SettingsRow{"600,n,8,1,", std::nullopt}),
    // "600,n,8,1.5" is named 600_n_8_1p5, the empty text Empty.
    [](const auto& info) {
        // Test names must be unique and hold only letters, digits and underscores. The refused
        // "600,n,8,1," keeps its last comma as an underscore, which tells it from "600,n,8,1".
        std::string name;
        for (const char* c = info.param.text; *c; ++c)
            name += *c == ',' ? '_' : *c == '.' ? 'p' : *c;
        return name.empty() ? std::string("Empty") : name;
    });

TEST(LineSettingsByteTime, CountsStartDataParityAndStopBits)
{
    using std::chrono::microseconds;
    // 10 bits at 600 baud; 11 with odd parity at 9600
    EXPECT_EQ(byteTime(*parseLineSettings(QStringLiteral("600,n,8,1"))),
              microseconds(16667) - std::chrono::nanoseconds(334));
    // 1 start, 8 data, 1 parity and 1 stop bit: 11 / 9600 s is 1145833.3 ns, cut to whole
    // nanoseconds.
    EXPECT_EQ(byteTime(*parseLineSettings(QStringLiteral("9600,O,8,1"))),
              std::chrono::nanoseconds(1145833));
    // The half stop bit counts: 1 + 7 + 1.5 = 9.5 bits at 1000 baud.
    EXPECT_EQ(byteTime(*parseLineSettings(QStringLiteral("1000,n,7,1.5"))), microseconds(9500));
}

} // namespace
} // namespace meter
