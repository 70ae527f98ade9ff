#include "ctl/exit_status.h"
#include "ctl/round_schedule.h"
#include "ctl_fixture.h"
#include "meter/tests/qstring_printer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <vector>

// read and clock on a schedule: the grid the rounds start on, the records each round prints,
// and a stop from outside.
namespace ctl::testing {
namespace {

using namespace std::chrono_literals;

WallClock::time_point at(std::chrono::milliseconds sinceEpoch)
{
    return WallClock::time_point(sinceEpoch);
}

TEST(CtlRoundSchedule, RoundsStartOnTheLocalGridAndALateOneDelaysTheNext)
{
    // Every 15 minutes at UTC+03:00 from 10:07 local (07:07 UTC).
    RoundSchedule schedule(15min, 3h);
    const auto t0 = at(7h + 7min);
    EXPECT_EQ(schedule.first(t0), at(7h + 15min));
    // A round that ends in time: the next one is on the grid.
    RoundStart next = schedule.next(at(7h + 16min));
    EXPECT_EQ(next.at, at(7h + 30min));
    EXPECT_FALSE(next.late);
    // One that runs past 07:45 and 08:00: the next starts at once, the one after on the grid.
    next = schedule.next(at(8h + 2min));
    EXPECT_TRUE(next.late);
    EXPECT_EQ(next.at, at(8h + 2min));
    EXPECT_EQ(next.due, at(7h + 45min));
    next = schedule.next(at(8h + 3min));
    EXPECT_EQ(next.at, at(8h + 15min));
    EXPECT_FALSE(next.late);

    // A start already on the grid is not put off; an offset of half an hour moves the grid.
    RoundSchedule onTheHour(1h, 0s);
    EXPECT_EQ(onTheHour.first(at(5h)), at(5h));
    RoundSchedule halfHourZone(1h, 5h + 30min);
    EXPECT_EQ(halfHourZone.first(at(5h)), at(5h + 30min));
}

TEST(CtlRoundSchedule, PeriodsAreANumberAndAUnit)
{
    struct Case {
        const char* text;
        std::optional<std::chrono::milliseconds> period;
    };
    const Case cases[] = {{"500ms", 500ms},       {"1s", 1s},
                          {"15m", 15min},         {"2h", 2h},
                          {"100ms", 100ms},       {"99ms", std::nullopt},
                          {"0s", std::nullopt},   {"15", std::nullopt},
                          {"1.5s", std::nullopt}, {"-1s", std::nullopt},
                          {"1d", std::nullopt},   {"", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(parsePeriod(QString::fromUtf8(c.text)), c.period) << c.text;
}

// When the record's exchange ended.
QDateTime recordTime(const QString& line)
{
    return QDateTime::fromString(
        QJsonDocument::fromJson(line.toUtf8())[QStringLiteral("time")].toString(), Qt::ISODate);
}

TEST_F(CtlFixture, ThreeRoundsOfJsonLinesOneAPeriodApart)
{
    const RunResult result = runCtl(words({"clock", "--com", "2", "--speed", "9600", "--every",
                                           "1s", "--count", "3", "--format", "jsonl"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << result.out.toStdString();
    for (const QString& line : lines) {
        const QJsonDocument record = QJsonDocument::fromJson(line.toUtf8());
        EXPECT_EQ(record[QStringLiteral("port")].toString(), QStringLiteral("COM2"));
        EXPECT_EQ(record[QStringLiteral("schema")].toInt(), 1);
        EXPECT_EQ(record[QStringLiteral("clock")][QStringLiteral("date")].toString(),
                  QStringLiteral("2009-10-21"));
        EXPECT_TRUE(recordTime(line).isValid()) << line.toStdString();
    }
    // Each round on a second of its own: the grid moves on by the period.
    for (int i = 1; i < 3; ++i)
        EXPECT_GT(recordTime(lines[i]).toSecsSinceEpoch(),
                  recordTime(lines[i - 1]).toSecsSinceEpoch())
            << lines[i - 1].toStdString() << '\n'
            << lines[i].toStdString();
}

// The missing port fails in round 0, is skipped in round 1 and tried again in round 2.
TEST_F(CtlFixture, AFailingPortIsSkippedARoundThenTriedAgainAndCsvHasOneHeader)
{
    ASSERT_TRUE(QFile::link(dataRoot.filePath(QStringLiteral("gone")), sim::testing::comPath(3)));
    const RunResult result = runCtl(words({"read", "--com", "2,3", "--speed", "9600", "--every",
                                           "200ms", "--count", "3", "--format", "csv"}));
    EXPECT_EQ(result.status, PortFailed);
    const QStringList rows = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 7) << result.out.toStdString();
    EXPECT_TRUE(
        rows[0].startsWith(QStringLiteral("schema,time,port,meter,device,ok,energy_kwh.total,")));
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(rows[1 + 2 * round].contains(QStringLiteral(",COM2,")));
        EXPECT_TRUE(rows[1 + 2 * round].contains(QStringLiteral(",true,123456.7")));
        EXPECT_TRUE(rows[2 + 2 * round].contains(QStringLiteral(",COM3,")));
        EXPECT_TRUE(rows[2 + 2 * round].contains(
            round == 1 ? QStringLiteral(",false,")
                       : QStringLiteral("port-not-opened,the port did not open")))
            << rows[2 + 2 * round].toStdString();
    }
    EXPECT_TRUE(rows[4].contains(QStringLiteral(",skipped,not asked in this round")))
        << rows[4].toStdString();
    EXPECT_EQ(result.err.count(QStringLiteral("vendrilctl: COM3: the port did not open")), 2);
    EXPECT_EQ(result.err.count(QStringLiteral("vendrilctl: COM3: asked again in 2 rounds")), 1);
}

// A record of --format jsonl: its port, and its error code when it failed ("ok" when not).
struct Heard {
    QString port;
    QString code;
    QString message;
};

std::vector<Heard> recordsOf(const QString& out)
{
    std::vector<Heard> records;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonObject record = QJsonDocument::fromJson(line.toUtf8()).object();
        const QJsonObject error = record[QStringLiteral("error")].toObject();
        records.push_back(
            {record[QStringLiteral("port")].toString(),
             error.isEmpty() ? QStringLiteral("ok") : error[QStringLiteral("code")].toString(),
             error[QStringLiteral("message")].toString()});
    }
    return records;
}

// A silent meter on COM3 beside the live one on COM2, in rounds of 100 ms. Its first failure is
// waited for in round 0, as it answered until then; round 1 skips it; round 2 asks it again
// without waiting for it, and its half-second reply wait runs on past round 3, which skips it as
// still waiting and comes out before it. The run ends after round 3 once that record is printed,
// and the journal holds it.
TEST_F(CtlFixture, ADeadMeterAskedAgainIsNotWaitedForAndItsRecordComesWhenItsExchangeEnds)
{
    sim::Options options = sim::testing::knownMeterAt9600();
    options.faults.silent = true;
    std::string error;
    const auto dead = sim::testing::startOnCom(3, options, &error);
    ASSERT_TRUE(dead) << error;
    const RunResult result = runCtl(words({"clock", "--com", "2,3", "--speed", "9600", "--every",
                                           "100ms", "--count", "4", "--format", "jsonl"}));
    EXPECT_EQ(result.status, NoReply) << result.err.toStdString();

    const QString com2 = QStringLiteral("COM2");
    const QString com3 = QStringLiteral("COM3");
    const QString noReply = QStringLiteral("no-reply");
    const QString skipped = QStringLiteral("skipped");
    const QString againIn1 = QStringLiteral("asked again in 1 round");
    const QString stillWaiting = QStringLiteral("still waiting for its answer");
    const std::vector<Heard> expected = {
        {com2, QStringLiteral("ok"), {}},
        {com3, noReply, {}}, // round 0
        {com2, QStringLiteral("ok"), {}},
        {com3, skipped, againIn1},        // round 1
        {com2, QStringLiteral("ok"), {}}, // round 2
        {com2, QStringLiteral("ok"), {}},
        {com3, skipped, stillWaiting}, // round 3
        {com3, noReply, {}},           // round 2's
    };
    const std::vector<Heard> records = recordsOf(result.out);
    ASSERT_EQ(records.size(), expected.size()) << result.out.toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].port, expected[i].port) << i << '\n' << result.out.toStdString();
        EXPECT_EQ(records[i].code, expected[i].code) << i << '\n' << result.out.toStdString();
        EXPECT_TRUE(records[i].message.contains(expected[i].message)) << i << '\n'
                                                                      << result.out.toStdString();
    }
    EXPECT_EQ(result.err.count(QStringLiteral("vendrilctl: COM3: no reply")), 2)
        << result.err.toStdString();

    const RunResult journal = runCtl(words({"journal", "--format", "json"}));
    QStringList kept;
    for (const QJsonValue& record : QJsonDocument::fromJson(journal.out.toUtf8()).array())
        kept.append(record[QStringLiteral("port")].toString() + QLatin1Char(' ') +
                    record[QStringLiteral("outcome")].toString());
    EXPECT_EQ(kept.count(QStringLiteral("COM2 ok")), 4) << journal.out.toStdString();
    EXPECT_EQ(kept.count(QStringLiteral("COM3 no-reply")), 2) << journal.out.toStdString();
    EXPECT_EQ(kept.size(), 6) << journal.out.toStdString();
}

// The same rounds as OpenMetrics: a collector reads each exposition as the whole fleet, so the
// straggler's record is journalled without an exposition of its own, and every round's names
// both meters.
TEST_F(CtlFixture, ADeadMeterAskedAgainLeavesEveryExpositionWhole)
{
    sim::Options options = sim::testing::knownMeterAt9600();
    options.faults.silent = true;
    std::string error;
    const auto dead = sim::testing::startOnCom(3, options, &error);
    ASSERT_TRUE(dead) << error;
    const RunResult result = runCtl(words({"clock", "--com", "2,3", "--speed", "9600", "--every",
                                           "100ms", "--count", "4", "--format", "openmetrics"}));
    EXPECT_EQ(result.status, NoReply) << result.err.toStdString();

    QStringList expositions = result.out.split(QStringLiteral("# EOF\n"));
    ASSERT_EQ(expositions.takeLast(), QString()) << result.out.toStdString();
    ASSERT_EQ(expositions.size(), 4) << result.out.toStdString();
    for (const QString& exposition : expositions) {
        EXPECT_TRUE(exposition.contains(QStringLiteral("vendril_up{port=\"COM2\"")))
            << exposition.toStdString();
        EXPECT_TRUE(exposition.contains(QStringLiteral("vendril_up{port=\"COM3\"")))
            << exposition.toStdString();
    }
    const RunResult journal = runCtl(words({"journal", "--port", "COM3", "--format", "json"}));
    EXPECT_EQ(QJsonDocument::fromJson(journal.out.toUtf8()).array().size(), 2)
        << journal.out.toStdString();
}

TEST_F(CtlFixture, EveryAndCountAreChecked)
{
    for (const QStringList& arguments :
         {words({"read", "--every", "1x"}), words({"read", "--every", "50ms"}),
          words({"read", "--count", "3"}), words({"clock", "--every", "1s", "--count", "0"}),
          words({"summer", "on", "--every", "1s"})})
        EXPECT_EQ(runCtl(arguments).status, BadInput) << arguments.join(' ').toStdString();
}

// SIGTERM while a round waits for a silent meter: the round is finished, its records printed,
// the silent meter's exchange still under way waited for and its record printed too, and the
// program exits with 0.
TEST_F(CtlFixture, StopSignalEndsTheRunAfterTheRoundUnderWay)
{
    sim::Options options;
    options.speed = 9600;
    options.faults.silent = true;
    std::string error;
    const auto silent = sim::testing::startOnCom(3, options, &error);
    ASSERT_TRUE(silent) << error;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataRoot.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       dataRoot.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    process.start(
        QStringLiteral(VENDRILCTL_PATH),
        words({"clock", "--speed", "9600", "--every", "200ms", "--format", "jsonl", "--device"}) +
            QStringList{QString::fromStdString(simulator->slavePath()), QStringLiteral("--device"),
                        QString::fromStdString(silent->slavePath())});
    ASSERT_TRUE(process.waitForStarted());
    // The first round's two records. The silent meter's half-second wait made that round run
    // past its period, so the second starts at once; it skips the silent meter, and the third
    // asks it again without waiting for it: the signal comes within one of them or between.
    QString out;
    while (out.count(QLatin1Char('\n')) < 2 && process.waitForReadyRead(5000))
        out += QString::fromUtf8(process.readAllStandardOutput());
    ASSERT_EQ(out.count(QLatin1Char('\n')), 2) << out.toStdString();
    QThread::msleep(150);
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(5000));
    out += QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Whole rounds only, each with a record of every port.
    ASSERT_GE(lines.size(), 4) << out.toStdString();
    const QString silentPort = QString::fromStdString(silent->slavePath());
    int silentRecords = 0;
    for (const QString& line : lines) {
        const QJsonDocument record = QJsonDocument::fromJson(line.toUtf8());
        EXPECT_FALSE(record.isNull()) << line.toStdString();
        silentRecords += record[QStringLiteral("port")].toString() == silentPort ? 1 : 0;
    }
    EXPECT_EQ(silentRecords * 2, lines.size()) << out.toStdString();
}

} // namespace
} // namespace ctl::testing
