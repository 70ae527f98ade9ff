#include "ctl/exit_status.h"
#include "ctl/meters_file.h"
#include "ctl/speed_cache.h"
#include "ctl_fixture.h"
#include "meter/tests/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

// Meters named and reached each at its own line speed in one run, against simulated meters at
// 600 (COM1), 9600 (COM2) and 2400 baud (COM3).
namespace ctl::testing {
namespace {

class MetersRun : public CtlFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CtlFixture::SetUp());
        for (const auto& [com, speed] : {std::pair{1, 600}, std::pair{3, 2400}}) {
            sim::Options options;
            options.speed = speed;
            options.state = sim::testing::knownMeter();
            std::string error;
            others.push_back(sim::testing::startOnCom(com, options, &error));
            ASSERT_TRUE(others.back()) << error;
        }
    }
    void TearDown() override
    {
        for (const auto& other : others)
            other->stop();
        CtlFixture::TearDown();
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The journal's records, oldest first.
    static QJsonArray records()
    {
        const RunResult listed = runCtl(words({"journal", "--format", "json"}));
        return QJsonDocument::fromJson(listed.out.toUtf8()).array();
    }

    // "command port speed" of each record, oldest first.
    static QStringList exchanges()
    {
        QStringList list;
        for (const QJsonValue& r : records())
            list.append(
                QStringLiteral("%1 %2 %3")
                    .arg(r[QStringLiteral("command")].toString(),
                         r[QStringLiteral("port")].toString(),
                         r[QStringLiteral("line")].toString().section(QLatin1Char(','), 0, 0)));
        return list;
    }

    std::vector<std::unique_ptr<sim::Simulator>> others;
};

// One run, three speeds: each port at its own, one of them found by asking, and each record
// under its meter's number, in the output and in the journal.
TEST_F(MetersRun, EachPortAtItsOwnSpeedInOneRun)
{
    const RunResult result = runCtl(words({"read", "--com", "1,2,3", "--speed", "600,9600,auto",
                                           "--meter", "M-1,M-2,M-3", "--format", "jsonl"}));
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject record = QJsonDocument::fromJson(lines[i].toUtf8()).object();
        EXPECT_TRUE(record[QStringLiteral("ok")].toBool()) << lines[i].toStdString();
        EXPECT_EQ(record[QStringLiteral("meter")].toString(), QStringLiteral("M-%1").arg(i + 1));
    }
    EXPECT_EQ(exchanges(), QStringList({"read COM1 600", "read COM2 9600", "probe COM3 600",
                                        "probe COM3 1200", "probe COM3 2400", "read COM3 2400"}));
    for (const QJsonValue& r : records())
        EXPECT_EQ(r[QStringLiteral("meter")].toString(),
                  QStringLiteral("M-") + r[QStringLiteral("port")].toString().right(1));
    EXPECT_EQ(loadSpeedCache().speeds, (SpeedMemory{{QStringLiteral("COM3"), 3}}));
}

// The speed found is the next run's: no asking again, and within a run on a schedule no asking
// in every round.
TEST_F(MetersRun, AutoTakesTheSpeedFoundBeforeAndAsksOnlyWhenNoneIs)
{
    write(speedCachePath(), "2400 COM3\n");
    RunResult result = runCtl(words({"clock", "--com", "3", "--speed", "auto"}));
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(exchanges(), QStringList({"clock COM3 2400"}));

    result = runCtl(words({"read", "--com", "1", "--speed", "auto", "--every", "100ms", "--count",
                           "2", "--format", "jsonl"}));
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(exchanges(),
              QStringList({"clock COM3 2400", "probe COM1 600", "read COM1 600", "read COM1 600"}));
    EXPECT_EQ(loadSpeedCache().speeds,
              (SpeedMemory{{QStringLiteral("COM1"), 1}, {QStringLiteral("COM3"), 3}}));

    // A probe, too, leaves what it found for auto.
    result = runCtl(words({"probe", "--com", "2"}));
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(loadSpeedCache().speeds.at(QStringLiteral("COM2")), 5);
}

// The cache is only a memory: a line of it that cannot be read is passed over, and a cache that
// cannot be written is said once and changes no outcome; a folder in its place stays.
TEST_F(MetersRun, ASpeedCacheThatFailsChangesNoOutcome)
{
    write(speedCachePath(), "fast COM1\n2400 COM3\n");
    RunResult result = runCtl(words({"clock", "--com", "3", "--speed", "auto"}));
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(speedCachePath() + QStringLiteral(":1")))
        << result.err.toStdString();
    EXPECT_EQ(exchanges(), QStringList({"clock COM3 2400"}));

    ASSERT_TRUE(QFile::remove(speedCachePath()));
    ASSERT_TRUE(QDir().mkpath(speedCachePath()));
    result = runCtl(words({"read", "--com", "1", "--speed", "auto", "--format", "jsonl"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("\"ok\":true"))) << result.out.toStdString();
    EXPECT_EQ(result.err.count(QStringLiteral("not kept for the next run")), 1)
        << result.err.toStdString();
    EXPECT_TRUE(QFileInfo(speedCachePath()).isDir());
}

// The meters file names each port's meter and speed, a port also by the device its COM link
// leads to; the command line wins over it.
TEST_F(MetersRun, MetersFileNamesTheMetersAndTheirSpeeds)
{
    const QByteArray com3Device = QFile::symLinkTarget(sim::testing::comPath(3)).toUtf8();
    ASSERT_FALSE(com3Device.isEmpty());
    write(metersFilePath(),
          "# the fleet\nCOM1 04512877 600\ncom2 - 9600\n" + com3Device + " 04512879 2400\n");
    RunResult result = runCtl(words({"read", "--com", "1-3", "--format", "csv"}));
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    QStringList rows = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].section(QLatin1Char(','), 2, 3), QStringLiteral("COM1,04512877"));
    EXPECT_EQ(rows[2].section(QLatin1Char(','), 2, 3), QStringLiteral("COM2,"));
    EXPECT_EQ(rows[3].section(QLatin1Char(','), 2, 3), QStringLiteral("COM3,04512879"));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(rows[i].section(QLatin1Char(','), 5, 5), QStringLiteral("true"))
            << rows[i].toStdString();

    result = runCtl(words({"clock", "--com", "1", "--meter", "X", "--format", "csv"}));
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral(",COM1,X,"))) << result.out.toStdString();
    EXPECT_TRUE(records().last()[QStringLiteral("meter")] == QJsonValue(QStringLiteral("X")));
}

// A damaged meters file stops the run before any port opens, naming the line: a meter named on
// the wrong port would put its readings under another meter's number.
TEST_F(MetersRun, DamagedMetersFileStopsTheRunWithItsLine)
{
    write(metersFilePath(), "COM2 04512877 9600\nCOM1 04512877\n");
    const RunResult result = runCtl(onCom2({"read", "--format", "jsonl"}));
    EXPECT_EQ(result.status, BadInput);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains(metersFilePath() + QStringLiteral(":2: the meter 04512877")))
        << result.err.toStdString();
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
    EXPECT_TRUE(sim::testing::heardNothing(*others[0]));
}

struct UsageCase {
    const char* name;
    QStringList arguments;
    const char* says;
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeterOptions : public CtlFixture, public ::testing::WithParamInterface<UsageCase> {};

// One speed for all or one a port, one meter a port: anything else is bad input before a port
// opens.
TEST_P(MeterOptions, AreCheckedAgainstThePorts)
{
    const RunResult result = runCtl(GetParam().arguments);
    EXPECT_EQ(result.status, BadInput);
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(GetParam().says)))
        << result.err.toStdString();
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeterOptions,
    ::testing::Values(
        UsageCase{"TwoSpeedsForThreePorts", words({"read", "--com", "1-3", "--speed", "600,9600"}),
                  "--speed: 2 speeds for 3 port(s)"},
        UsageCase{"SpeedUnknown", words({"read", "--com", "2", "--speed", "9600,fast"}),
                  "--speed «fast»"},
        UsageCase{"FewerMetersThanPorts", words({"read", "--com", "1,2", "--meter", "A"}),
                  "--meter: 1 meter numbers for 2 port(s)"},
        UsageCase{"MeterTwice", words({"read", "--com", "1,2", "--meter", "A,A"}),
                  "the meter A is given twice"},
        UsageCase{"MeterNoNumber", words({"read", "--com", "2", "--meter", "a b"}),
                  "is no meter number"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ctl::testing
