#include "shell/settings/scrambler.h"

#include <gtest/gtest.h>

namespace {

// Vectors worked out by hand: character p takes key p mod 4 (1, 2, 3, then none), the
// scrambled code is (key + code) div 2 and the bit is its remainder.
struct Vector {
    const char* name;
    int key1, key2, key3;
    QByteArray plain;
    QByteArray scrambled;
    QByteArray bits;
};

void PrintTo(const Vector& v, std::ostream* os)
{
    *os << v.name;
}

class ScramblerVector : public testing::TestWithParam<Vector> {};

TEST_P(ScramblerVector, CoderGivesTextAndBits)
{
    const Vector& v = GetParam();
    shell::Scrambler s;
    s.rgb1 = v.key1;
    s.rgb2 = v.key2;
    s.rgb3 = v.key3;
    s.rgb4 = 99; // the fourth key must not matter
    s.word1 = v.plain;
    s.Ostatky = "stale bits of an earlier call";
    EXPECT_EQ(s.coder(), v.scrambled);
    EXPECT_EQ(s.Ostatky, v.bits);
}

TEST_P(ScramblerVector, DecoderGivesPlainTextBack)
{
    const Vector& v = GetParam();
    shell::Scrambler s;
    s.LastNumb1 = static_cast<qint16>(v.key1);
    s.LastNumb2 = static_cast<qint16>(v.key2);
    s.LastNumb3 = static_cast<qint16>(v.key3);
    s.LastNumb4 = 99;
    s.word1 = v.scrambled;
    s.Ostatky = v.bits;
    bool inRange = false;
    EXPECT_EQ(s.decoder(&inRange), v.plain);
    EXPECT_TRUE(inRange);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, ScramblerVector,
    testing::Values(
        // "d" in fourth place takes no key: code 100 becomes 50, "2", with bit "0".
        Vector{"FourthCharacterTakesNoKey", 100, 50, 31, "abcd", "bJA2", "1000"},
        Vector{"DefaultUserName", 31, 31, 31, "Brovek", "0HG;BE", "110000"},
        Vector{"EighthCharacterTakesNoKeyEither", 31, 33, 35, "aaaaaaaa", "@AB0@AB0", "00010001"},
        Vector{"HighestCodesAndKeys", 255, 255, 255, QByteArray("\xff\xff\xff\xff", 4),
               QByteArray("\xff\xff\xff\x7f", 4), "0001"},
        Vector{"EmptyText", 40, 60, 90, "", "", ""}),
    [](const testing::TestParamInfo<Vector>& info) { return info.param.name; });

TEST(Scrambler, MissingRemainderBitsCountAsOne)
{
    shell::Scrambler s;
    s.LastNumb1 = 100;
    s.LastNumb2 = 50;
    s.LastNumb3 = 31;
    s.word1 = "bJA2";
    s.Ostatky = "1";
    EXPECT_EQ(s.decoder(), QByteArray("acde"));
}

TEST(Scrambler, DecoderFlagsCodesOutsideAByte)
{
    struct Row {
        QByteArray word;
        QByteArray bits;
    };
    // With key 40 first: 2*0 - 40 + 1 is negative; in fourth place, 2*255 + 1 exceeds 255.
    const Row rows[] = {{QByteArray("\x00", 1), "1"}, {QByteArray("PPP\xff", 4), "0001"}};
    for (const Row& row : rows) {
        shell::Scrambler s;
        s.LastNumb1 = 40;
        s.LastNumb2 = 40;
        s.LastNumb3 = 40;
        s.word1 = row.word;
        s.Ostatky = row.bits;
        bool inRange = true;
        s.decoder(&inRange);
        EXPECT_FALSE(inRange) << row.word.toHex().constData();
    }
}

// Every byte at each of the four positions of the key cycle, for every key a start can draw.
QByteArray everyByteInEveryPosition()
{
    QByteArray text;
    for (int code = 0; code < 256; ++code)
        text.append(4, static_cast<char>(code));
    return text;
}

void setKeys(shell::Scrambler& s, int key)
{
    // Three different keys, each sweeping 31..255 as key does.
    s.rgb1 = key;
    s.rgb2 = 286 - key;
    s.rgb3 = 31 + (key * 7) % 225;
    s.LastNumb1 = static_cast<qint16>(s.rgb1);
    s.LastNumb2 = static_cast<qint16>(s.rgb2);
    s.LastNumb3 = static_cast<qint16>(s.rgb3);
}

TEST(Scrambler, DecoderUndoesCoderForEveryKey)
{
    const QByteArray text = everyByteInEveryPosition();
    for (int key = 31; key <= 255; ++key) {
        shell::Scrambler s;
        setKeys(s, key);
        s.word1 = text;
        s.word1 = s.coder();
        bool inRange = false;
        ASSERT_EQ(s.decoder(&inRange), text) << "key " << key;
        ASSERT_TRUE(inRange) << "key " << key;
    }
}

TEST(Scrambler, PrintableTextNeverScramblesToLineBreakBytes)
{
    QByteArray printable;
    for (int code = 32; code < 127; ++code)
        printable.append(4, static_cast<char>(code));
    for (int key = 31; key <= 255; ++key) {
        shell::Scrambler s;
        setKeys(s, key);
        s.word1 = printable;
        const QByteArray scrambled = s.coder();
        ASSERT_FALSE(scrambled.contains('\n')) << "key " << key;
        ASSERT_FALSE(scrambled.contains('\r')) << "key " << key;
    }
}

} // namespace
