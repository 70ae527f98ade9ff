#include "ctl/exit_status.h"
#include "ctl/round_schedule.h"
#include "ctl_fixture.h"
#include "meter/tests/qstring_printer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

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
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("schema,time,port,device,ok,energy_kwh.total,")));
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

TEST_F(CtlFixture, EveryAndCountAreChecked)
{
    for (const QStringList& arguments :
         {words({"read", "--every", "1x"}), words({"read", "--every", "50ms"}),
          words({"read", "--count", "3"}), words({"clock", "--every", "1s", "--count", "0"}),
          words({"summer", "on", "--every", "1s"})})
        EXPECT_EQ(runCtl(arguments).status, BadInput) << arguments.join(' ').toStdString();
}

// SIGTERM while a round waits for a silent meter: the round is finished, its records printed,
// and the program exits with 0.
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
    process.setProcessEnvironment(environment);
    process.start(
        QStringLiteral(VENDRILCTL_PATH),
        words({"clock", "--speed", "9600", "--every", "200ms", "--format", "jsonl", "--device"}) +
            QStringList{QString::fromStdString(simulator->slavePath()), QStringLiteral("--device"),
                        QString::fromStdString(silent->slavePath())});
    ASSERT_TRUE(process.waitForStarted());
    // The first round's two records. The silent meter's half-second wait made that round run
    // past its period, so the second starts at once; it skips the silent meter, and the third
    // asks it again: the signal comes within one of them or between.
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
    // Whole rounds only.
    ASSERT_GE(lines.size(), 4) << out.toStdString();
    EXPECT_EQ(lines.size() % 2, 0) << out.toStdString();
    for (const QString& line : lines)
        EXPECT_FALSE(QJsonDocument::fromJson(line.toUtf8()).isNull()) << line.toStdString();
}

} // namespace
} // namespace ctl::testing
