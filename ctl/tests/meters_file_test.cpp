#include "ctl/line_speed.h"
#include "ctl/meters_file.h"
#include "ctl/speed_cache.h"
#include "meter/tests/qstring_printer.h"
#include "platform/testing/file_kinds.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The meters file the technician writes and the speed cache vendrilctl keeps beside it: bytes in,
// entries or the line at fault out.
namespace ctl::testing {
namespace {

const QString kPath = QStringLiteral("/home/op/.config/vendril/meters.conf");

TEST(MetersFile, ReadsEveryFormOfALine)
{
    const QByteArray bytes = "# port  meter  speed\r\n"
                             "\r\n"
                             "COM1\t04512877\t9600\r\n"
                             "  com12   A-17.b_2  \n"
                             "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0 - 600\n"
                             "COM256 X AUTO";
    const auto parsed = parseMetersFile(bytes, kPath);
    ASSERT_TRUE(std::holds_alternative<MeterEntries>(parsed))
        << std::get<QString>(parsed).toStdString();
    const MeterEntries& e = std::get<MeterEntries>(parsed);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].port, QStringLiteral("COM1"));
    EXPECT_EQ(e[0].meter, QStringLiteral("04512877"));
    EXPECT_EQ(e[0].rate, std::optional<int>(5));
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].port, QStringLiteral("COM12"));
    EXPECT_EQ(e[1].meter, QStringLiteral("A-17.b_2"));
    EXPECT_EQ(e[1].rate, std::nullopt);
    EXPECT_EQ(e[2].port, QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"));
    EXPECT_TRUE(e[2].meter.isEmpty());
    EXPECT_EQ(e[2].rate, std::optional<int>(1));
    EXPECT_EQ(e[3].port, QStringLiteral("COM256"));
    EXPECT_EQ(e[3].rate, std::optional<int>(kAutoRate));
}

TEST(MetersFile, EmptyOrOnlyCommentsHoldsNoMeter)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("# nothing yet\n\n   \n")}) {
        const auto parsed = parseMetersFile(bytes, kPath);
        ASSERT_TRUE(std::holds_alternative<MeterEntries>(parsed));
        EXPECT_TRUE(std::get<MeterEntries>(parsed).empty());
    }
}

struct HostileCase {
    const char* name;
    QByteArray bytes;
    // What the message holds, after "PATH:".
    const char* says;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileMetersFile : public ::testing::TestWithParam<HostileCase> {};

// A file that would put a reading under the wrong meter, or that is no meters file at all, is
// refused with the line at fault; nothing of it is taken.
TEST_P(HostileMetersFile, IsRefusedWithItsLine)
{
    const auto parsed = parseMetersFile(GetParam().bytes, kPath);
    ASSERT_TRUE(std::holds_alternative<QString>(parsed));
    const QString message = std::get<QString>(parsed);
    EXPECT_TRUE(message.startsWith(kPath + QLatin1Char(':'))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().says))) << message.toStdString();
    EXPECT_LT(message.size(), 400) << "a message quotes a bounded part of the line";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileMetersFile,
    ::testing::Values(
        HostileCase{"PortTwice", "COM1 A 600\ncom1 B\n", ":2: the port COM1 is also on line 1"},
        HostileCase{"MeterOnTwoPorts", "COM1 A\n# moved\nCOM2 A\n",
                    ":3: the meter A is also on line 1"},
        HostileCase{"PortAlone", "COM1\n", ":1: «COM1» is not «port meter [speed]»"},
        HostileCase{"FieldTooMany", "COM1 A 600 x\n", "is not «port meter [speed]»"},
        HostileCase{"ComZero", "COM0 A\n", ":1: «COM0» is no port"},
        HostileCase{"ComPastTheLast", "COM257 A\n", "«COM257» is no port"},
        HostileCase{"ComWithALeadingZero", "COM01 A\n", "«COM01» is no port"},
        HostileCase{"RelativeDevice", "ttyUSB0 A\n", "«ttyUSB0» is no port"},
        HostileCase{"MeterWithASlash", "COM1 ../../etc\n", "is no meter number"},
        HostileCase{"MeterWithAQuote", "COM1 a'b\n", "is no meter number"},
        HostileCase{"MeterNotAscii", "COM1 \xd1\x81\xd1\x87\xd1\x91\xd1\x82\n",
                    "is no meter number"},
        HostileCase{"MeterTooLong", "COM1 " + QByteArray(33, '7') + "\n", "is no meter number"},
        HostileCase{"SpeedUnknown", "COM1 A 700\n", ":1: speed «700»"},
        HostileCase{"SpeedNotANumber", "COM1 A fast\n", "speed «fast»"},
        HostileCase{"ControlCharacter", "COM1 A\x1b[31m\n", "control character"},
        HostileCase{"NulByte", QByteArray("COM1 A\0B\n", 9), "control character"},
        HostileCase{"NotUtf8", "COM1 \xff\xfe\n", "not UTF-8"},
        HostileCase{"LineCountedPastComments", "# a\n\nCOM1 A 9\n", ":3: speed «9»"},
        HostileCase{"OneLongLine", QByteArray("COM1 ") + QByteArray(100000, 'x'),
                    "is no meter number"},
        HostileCase{"TooLarge", QByteArray(300 * 1024, '#'), "larger than a meters file is"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    const char* text;
    bool taken;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeterNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(MeterNumber, IsTakenOnlyInItsAlphabet)
{
    EXPECT_EQ(meterNumberFault(QString::fromUtf8(GetParam().text)).isEmpty(), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeterNumber,
    ::testing::Values(NumberCase{"Digits", "04512877", true},
                      NumberCase{"LettersAndMarks", "A-17.b_2", true},
                      NumberCase{"LongestTaken", "12345678901234567890123456789012", true},
                      NumberCase{"OneTooLong", "123456789012345678901234567890123", false},
                      NumberCase{"Empty", "", false}, NumberCase{"DashAlone", "-", false},
                      NumberCase{"Space", "12 34", false}, NumberCase{"Comma", "12,34", false},
                      NumberCase{"Cyrillic", "\xd0\x90\x31", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpeedCache, IsWrittenAndReadBackByteForByte)
{
    const SpeedMemory speeds{{QStringLiteral("COM1"), 5},
                             {QStringLiteral("/dev/serial/by-id/usb-A B-port0"), 3}};
    const QByteArray bytes = speedCacheBytes(speeds);
    EXPECT_TRUE(bytes.endsWith("\n2400 /dev/serial/by-id/usb-A B-port0\n9600 COM1\n"))
        << bytes.toStdString();
    const SpeedCache read = parseSpeedCache(bytes, QStringLiteral("C"));
    EXPECT_EQ(read.speeds, speeds);
    EXPECT_TRUE(read.passedOver.isEmpty());
}

// A memory that went wrong costs a probe, never the run: its lines are passed over by line.
TEST(SpeedCache, PassesOverALineItCannotRead)
{
    const SpeedCache read =
        parseSpeedCache(QByteArray("9600 COM1\n700 COM2\nCOM3\n600\n2400 COM\x01"
                                   "4\n\xff\xfe\n1200 COM5\n"),
                        QStringLiteral("C"));
    EXPECT_EQ(read.speeds, (SpeedMemory{{QStringLiteral("COM1"), 5}, {QStringLiteral("COM5"), 2}}));
    EXPECT_EQ(read.passedOver, QStringList({"C:2", "C:3", "C:4", "C:5", "C:6"}));
}

class SpeedCacheFile : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("speeds.cache")); }
    QTemporaryDir folder;
};

// What another run found meanwhile stays; the file is replaced whole and the meters file beside
// it, the technician's, is never touched.
TEST_F(SpeedCacheFile, KeepsWhatItHeldAndLeavesTheMetersFileAlone)
{
    const QString meters = folder.filePath(QStringLiteral("meters.conf"));
    ASSERT_TRUE(platform::testing::detail::writeFile(meters, "COM1 A auto\n"));
    ASSERT_TRUE(platform::testing::detail::writeFile(path(), "600 COM7\n9600 COM1\n"));
    EXPECT_TRUE(rememberSpeeds({{QStringLiteral("COM1"), 3}, {QStringLiteral("COM2"), 1}}, path())
                    .isEmpty());
    EXPECT_EQ(loadSpeedCache(path()).speeds, (SpeedMemory{{QStringLiteral("COM1"), 3},
                                                          {QStringLiteral("COM2"), 1},
                                                          {QStringLiteral("COM7"), 1}}));
    QFile file(meters);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "COM1 A auto\n");
}

class SpeedCacheStanding : public ::testing::TestWithParam<platform::testing::Standing> {};

// Whatever stands in the cache's place that is not a regular file is refused and left as it is.
TEST_P(SpeedCacheStanding, IsWrittenOnlyOverARegularFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("speeds.cache"));
    ASSERT_TRUE(platform::testing::make(GetParam(), path, "600 COM7\n"));
    const std::string before = platform::testing::snapshot(folder.path());
    const QString failed = rememberSpeeds({{QStringLiteral("COM1"), 5}}, path);
    if (platform::testing::isRefused(GetParam())) {
        EXPECT_FALSE(failed.isEmpty());
        EXPECT_EQ(platform::testing::snapshot(folder.path()), before);
        EXPECT_TRUE(loadSpeedCache(path).speeds.empty());
        return;
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
    EXPECT_EQ(loadSpeedCache(path).speeds.at(QStringLiteral("COM1")), 5);
}

INSTANTIATE_TEST_SUITE_P(Standings, SpeedCacheStanding,
                         ::testing::ValuesIn(platform::testing::kAllStandings),
                         platform::testing::StandingCaseName());

class MetersFileStanding : public ::testing::TestWithParam<platform::testing::Standing> {};

// A FIFO would hold the run for ever; a device or a folder is nobody's list of meters.
TEST_P(MetersFileStanding, IsReadOnlyFromARegularFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("meters.conf"));
    ASSERT_TRUE(platform::testing::make(GetParam(), path, "COM1 A 600\n", "COM1\n"));
    const auto loaded = loadMetersFile(path);
    using platform::testing::Standing;
    if (platform::testing::isRefused(GetParam())) {
        EXPECT_TRUE(std::get<QString>(loaded).contains(QStringLiteral("not a regular file")))
            << std::get<QString>(loaded).toStdString();
    } else if (GetParam() == Standing::Missing) {
        EXPECT_TRUE(std::get<MeterEntries>(loaded).empty());
    } else if (GetParam() == Standing::Damaged) {
        EXPECT_TRUE(std::get<QString>(loaded).contains(QStringLiteral(":1:")));
    } else {
        EXPECT_EQ(std::get<MeterEntries>(loaded).at(0).meter, QStringLiteral("A"));
    }
}

INSTANTIATE_TEST_SUITE_P(Standings, MetersFileStanding,
                         ::testing::ValuesIn(platform::testing::kAllStandings),
                         platform::testing::StandingCaseName());

} // namespace
} // namespace ctl::testing
