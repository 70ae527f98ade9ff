// vendrilctl's rounds killed at random points, and their journal copied at random moments as a
// power cut would leave it: every record a round printed is in the journal and in every copy
// made after it was printed, each file is sound, and the next run appends to it.
#include "journal/store.h"
#include "platform/testing/held_process.h"
#include "sim/testing/meter_on_com2.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace ctl::testing {
namespace {

using namespace std::chrono_literals;

// A round begins on the 100 ms grid and its reading takes some 75 ms at 9600 baud: a kill within
// 400 ms of the start falls in the program's start, the first opening of the journal, an
// exchange, a commit (with its flush to the disk) or a printing, and the copies fall in the same.
constexpr int kRuns = 200;
// Set to run fewer. A killed run tells the sanitizers nothing, and the paths they watch (the
// start, a round, its commit and its printing) are the same in every run: CI's sanitizer stage
// runs a few dozen, and the plain stage's runs cover the spread of the kills.
constexpr char kRunsVariable[] = "VENDRIL_POWER_CUT_RUNS";
constexpr int kKillWindowMs = 400;
constexpr double kCopyShare = 0.3;
// From the moment the new journal shows to its first record.
constexpr int kCreations = 15;
constexpr int kCreationWindowUs = 60000;

// Set to replay a failed run's random points: the failure names the seed.
constexpr char kSeedVariable[] = "VENDRIL_POWER_CUT_SEED";

int runsOfThisTest()
{
    bool given = false;
    const int runs = qEnvironmentVariable(kRunsVariable).toInt(&given);
    return given && runs > 0 ? runs : kRuns;
}

unsigned seedOfThisRun()
{
    bool given = false;
    const unsigned seed = qEnvironmentVariable(kSeedVariable).toUInt(&given);
    return given ? seed : std::random_device{}();
}

// A record as a round printed it.
struct Reported {
    QString port;
    QDateTime time; // when its exchange ended, to the second
    bool ok = false;
};

// The complete lines of `out` that tell of an exchange: a line cut short was not reported, and a
// port skipped in its round asked nothing to record.
std::vector<Reported> reportedIn(const QByteArray& out)
{
    std::vector<Reported> lines;
    const QByteArray whole = out.left(out.lastIndexOf('\n') + 1);
    for (const QByteArray& line : whole.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        if (record[QStringLiteral("error")][QStringLiteral("code")] == QStringLiteral("skipped"))
            continue;
        lines.push_back(
            {record[QStringLiteral("port")].toString(),
             QDateTime::fromString(record[QStringLiteral("time")].toString(), Qt::ISODate),
             record[QStringLiteral("ok")].toBool()});
    }
    return lines;
}

struct Kept {
    qint64 timeMs = 0; // when its exchange began
    QString outcome;
};

// What a journal file holds, as the next program to open it finds it.
struct JournalLook {
    QString failure;
    QString integrity;
    std::map<QString, std::vector<Kept>> byPort;
};

JournalLook lookAt(const QString& path)
{
    JournalLook look;
    const QString connection = QStringLiteral("power-cut-look");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        QSqlQuery query(db);
        if (!db.open()) {
            look.failure = db.lastError().text();
        } else if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next()) {
            look.failure = query.lastError().text();
        } else {
            look.integrity = query.value(0).toString();
            // A file killed before its tables were made holds no records.
            if (query.exec(QStringLiteral(
                    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'records'")) &&
                query.next() &&
                !query.exec(
                    QStringLiteral("SELECT port, time_ms, outcome FROM records ORDER BY id")))
                look.failure = query.lastError().text();
            while (query.next())
                look.byPort[query.value(0).toString()].push_back(
                    {query.value(1).toLongLong(), query.value(2).toString()});
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return look;
}

// The journal's files as they stand, each copied on its own and without a lock, into `folder`;
// the copy of the journal, or empty when there is none yet.
QString copyJournal(const QString& journal, const QString& folder)
{
    if (!QFile::exists(journal))
        return {};
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/journal.sqlite");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QString from = journal + QLatin1String(suffix);
        const QString to = copy + QLatin1String(suffix);
        QFile::remove(to);
        if (QFile::exists(from)) {
            EXPECT_TRUE(QFile::copy(from, to)) << suffix;
        }
    }
    return copy;
}

// The journal is sound and holds every reported record: the n-th line printed for a port is that
// port's n-th record, whose exchange began before the line's second ended.
::testing::AssertionResult holdsEveryReported(const JournalLook& look,
                                              const std::vector<Reported>& reported)
{
    if (!look.failure.isEmpty())
        return ::testing::AssertionFailure()
               << "the journal does not open: " << qPrintable(look.failure);
    if (look.integrity != QLatin1String("ok"))
        return ::testing::AssertionFailure() << "integrity_check: " << qPrintable(look.integrity);
    std::map<QString, std::size_t> seen;
    for (const Reported& line : reported) {
        const auto found = look.byPort.find(line.port);
        const std::size_t kept = found == look.byPort.end() ? 0 : found->second.size();
        const std::size_t n = seen[line.port]++;
        if (n >= kept)
            return ::testing::AssertionFailure()
                   << qPrintable(line.port) << ": line " << n + 1 << " of "
                   << qPrintable(line.time.toString(Qt::ISODate))
                   << " is not in the journal, which holds " << kept << " record(s) of the port";
        const Kept& record = found->second[n];
        const qint64 endedBy = line.time.toMSecsSinceEpoch() + 1000;
        if (record.timeMs >= endedBy || record.timeMs < endedBy - 10000 ||
            (record.outcome == QLatin1String("ok")) != line.ok)
            return ::testing::AssertionFailure()
                   << qPrintable(line.port) << ": line " << n + 1 << " of "
                   << qPrintable(line.time.toString(Qt::ISODate)) << " meets a record begun at "
                   << record.timeMs << " ms with outcome " << qPrintable(record.outcome);
    }
    return ::testing::AssertionSuccess();
}

// The same for the files of a journal as copied: none at all holds nothing.
::testing::AssertionResult holdsEveryReported(const QString& copy,
                                              const std::vector<Reported>& reported)
{
    if (copy.isEmpty())
        return reported.empty() ? ::testing::AssertionSuccess()
                                : ::testing::AssertionFailure()
                                      << reported.size() << " record(s) reported, no journal";
    return holdsEveryReported(lookAt(copy), reported);
}

// Each run of vendrilctl reads the one simulated meter through a link of its own, whose path is
// the port its records name.
class CtlJournalPowerCut : public sim::testing::MeterOnCom2Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MeterOnCom2Test::SetUp());
        ASSERT_TRUE(QDir().mkpath(dataRoot.filePath(QStringLiteral("ports"))));
    }

    QString portOfRun(int run) const
    {
        const QString link = dataRoot.filePath(QStringLiteral("ports/run-%1").arg(run));
        EXPECT_TRUE(QFile::link(QString::fromStdString(simulator->slavePath()), link));
        return link;
    }

    // vendrilctl reading `port` every 100 ms for far longer than any kill waits, or `count`
    // rounds, with its journal under `home`.
    static void start(QProcess& process, const QString& home, const QString& port, int count = 100)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VENDRILCTL_PATH),
                      {QStringLiteral("read"), QStringLiteral("--device"), port,
                       QStringLiteral("--speed"), QStringLiteral("9600"), QStringLiteral("--every"),
                       QStringLiteral("100ms"), QStringLiteral("--count"), QString::number(count),
                       QStringLiteral("--format"), QStringLiteral("jsonl")});
    }

    static QString journalUnder(const QString& home)
    {
        return home + QStringLiteral("/vendril/journal.sqlite");
    }

    // The files that a damaged journal was moved aside to.
    static QStringList keptAside(const QString& home)
    {
        return QDir(home + QStringLiteral("/vendril"))
            .entryList({QStringLiteral("*.bad*")}, QDir::Files);
    }

    // Copies the journal of the running `process` as a power cut would leave it, and checks the
    // copy against what was reported before: `reported` by the runs before, and what the process
    // has printed, which is added to `out`.
    ::testing::AssertionResult powerCutCopyHoldsEveryReported(QProcess& process, QByteArray& out,
                                                              const QString& journal,
                                                              std::vector<Reported> reported)
    {
        const QString folder = dataRoot.filePath(QStringLiteral("copy"));
        QString copy;
        {
            const platform::testing::HeldProcess held(process.processId());
            if (!held.held())
                return ::testing::AssertionFailure() << "the run was not held";
            // Held, it prints nothing more: what the pipe holds was printed before the copy.
            while (process.waitForReadyRead(0))
                ;
            out += process.readAllStandardOutput();
            const std::vector<Reported> printed = reportedIn(out);
            reported.insert(reported.end(), printed.begin(), printed.end());
            copy = copyJournal(journal, folder);
        }
        const auto holds = holdsEveryReported(copy, reported);
        QDir(folder).removeRecursively();
        return holds;
    }

    // Makes `journal` as a writer killed with its log a commit or two short of SQLite's
    // checkpoint (1000 pages) leaves it: the first runs' commits set one off, and the runs after
    // it write a log that starts over on the old one. Returns its records as reported.
    std::vector<Reported> startNearACheckpoint(const QString& journal)
    {
        constexpr qint64 kFrame = 24 + 4096;
        const QString made = dataRoot.filePath(QStringLiteral("made/journal.sqlite"));
        journal::Store store(made);
        std::vector<Reported> reported;
        journal::Record record;
        record.port = QStringLiteral("earlier");
        record.outcome = QStringLiteral("ok");
        while (QFileInfo(made + QStringLiteral("-wal")).size() < 990 * kFrame) {
            record.time = QDateTime::currentDateTime();
            EXPECT_TRUE(store.append(record).ok());
            reported.push_back({record.port, record.time, true});
        }
        // The writer is idle: its files, copied as they stand, are one instant's.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(journal).absolutePath()));
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_TRUE(QFile::copy(made + QLatin1String(suffix), journal + QLatin1String(suffix)));
        return reported;
    }

    static void kill(QProcess& process, QByteArray& out)
    {
        process.kill();
        ASSERT_TRUE(process.waitForFinished(5000));
        out += process.readAllStandardOutput();
    }
};

TEST_F(CtlJournalPowerCut, RecordsReportedOutliveKillsAndPowerCuts)
{
    const unsigned seed = seedOfThisRun();
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ": " << kSeedVariable << "=" << seed
                                      << " draws the same kills and copies");
    std::mt19937 draw(seed);
    std::uniform_int_distribution<int> killAt(0, kKillWindowMs);
    std::bernoulli_distribution copies(kCopyShare);

    const QString home = dataRoot.filePath(QStringLiteral("home"));
    const QString journal = journalUnder(home);
    std::vector<Reported> reported = startNearACheckpoint(journal);
    const qint64 uncheckpointed = QFileInfo(journal).size();
    int copiesMade = 0;
    // Where the kills fell, for the test's record.
    std::map<std::string, int> killed;
    const int runs = runsOfThisTest();
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        const int killMs = killAt(draw);
        bool copyDue = copies(draw);
        const int copyMs = std::uniform_int_distribution<int>(0, killMs)(draw);

        const QString port = portOfRun(run);
        QProcess process;
        start(process, home, port);
        ASSERT_TRUE(process.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        QByteArray out;
        while (clock.elapsed() < killMs && process.state() == QProcess::Running) {
            if (copyDue && clock.elapsed() >= copyMs) {
                copyDue = false;
                ++copiesMade;
                EXPECT_TRUE(powerCutCopyHoldsEveryReported(process, out, journal, reported))
                    << "the copy at " << copyMs << " ms";
                continue;
            }
            const int until = copyDue ? copyMs : killMs;
            process.waitForReadyRead(std::max<int>(1, until - static_cast<int>(clock.elapsed())));
            out += process.readAllStandardOutput();
        }
        ASSERT_EQ(process.state(), QProcess::Running)
            << "the run ended by itself: " << process.readAllStandardError().toStdString();
        ASSERT_NO_FATAL_FAILURE(kill(process, out));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_FALSE(err.contains(QStringLiteral("journal"))) << err.toStdString();

        const std::vector<Reported> printed = reportedIn(out);
        reported.insert(reported.end(), printed.begin(), printed.end());
        // The files as the kill left them, which the next run opens as they are.
        const QString folder = dataRoot.filePath(QStringLiteral("after-kill"));
        const QString copy = copyJournal(journal, folder);
        const JournalLook look =
            copy.isEmpty() ? JournalLook{{}, QStringLiteral("ok"), {}} : lookAt(copy);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(holdsEveryReported(look, reported)) << "killed at " << killMs << " ms";
        ASSERT_EQ(keptAside(home), QStringList());
        const auto kept = look.byPort.find(port);
        ++killed[kept == look.byPort.end()              ? "before_its_first_record"
                 : kept->second.size() > printed.size() ? "between_a_commit_and_its_printing"
                                                        : "after_printing"];
    }

    EXPECT_GT(QFileInfo(journal).size(), uncheckpointed) << "no checkpoint came";

    // The run after the last kill goes to its end and appends.
    QProcess last;
    start(last, home, portOfRun(runs), 2);
    ASSERT_TRUE(last.waitForFinished(10000));
    EXPECT_EQ(last.exitCode(), 0);
    EXPECT_FALSE(last.readAllStandardError().contains("journal"));
    const std::vector<Reported> printed = reportedIn(last.readAllStandardOutput());
    EXPECT_EQ(printed.size(), 2u);
    reported.insert(reported.end(), printed.begin(), printed.end());
    EXPECT_TRUE(holdsEveryReported(journal, reported));
    EXPECT_EQ(keptAside(home), QStringList());
    RecordProperty("records_reported", static_cast<int>(reported.size()));
    RecordProperty("copies", copiesMade);
    for (const auto& [when, runs] : killed)
        RecordProperty("killed_" + when, runs);
}

// Killed while it makes a new journal (the file, the switch to WAL, the tables) or appends its
// first record: the next run takes what is left for a journal, not for damage to keep aside.
TEST_F(CtlJournalPowerCut, KillWhileMakingANewJournalLeavesNothingToKeepAside)
{
    const unsigned seed = seedOfThisRun();
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ": " << kSeedVariable << "=" << seed
                                      << " draws the same kills");
    std::mt19937 draw(seed);
    std::uniform_int_distribution<int> killAfterUs(0, kCreationWindowUs);
    const QString port = portOfRun(0);
    // What the kills left, for the test's record.
    std::map<std::string, int> left;
    for (int n = 0; n < kCreations; ++n) {
        SCOPED_TRACE(::testing::Message() << "creation " << n);
        const QString home = dataRoot.filePath(QStringLiteral("new-%1").arg(n));
        const QString journal = journalUnder(home);
        const int afterUs = killAfterUs(draw);

        QProcess process;
        start(process, home, port);
        ASSERT_TRUE(process.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(journal) && clock.elapsed() < 5000)
            std::this_thread::sleep_for(50us);
        ASSERT_TRUE(QFile::exists(journal));
        std::this_thread::sleep_for(std::chrono::microseconds(afterUs));
        QByteArray out;
        ASSERT_NO_FATAL_FAILURE(kill(process, out));
        std::vector<Reported> reported = reportedIn(out);
        ++left[QFile::exists(journal + QStringLiteral("-journal")) ? "a_rollback_journal"
               : QFileInfo(journal).size() == 0                    ? "an_empty_file"
               : !QFile::exists(journal + QStringLiteral("-wal"))  ? "a_file_without_its_log"
               : reported.empty()                                  ? "a_file_and_its_log"
                                                                   : "a_record_printed"];

        QProcess next;
        start(next, home, port, 1);
        ASSERT_TRUE(next.waitForFinished(10000));
        EXPECT_EQ(next.exitCode(), 0);
        EXPECT_FALSE(next.readAllStandardError().contains("journal"))
            << "killed " << afterUs << " µs in";
        const std::vector<Reported> printed = reportedIn(next.readAllStandardOutput());
        EXPECT_EQ(printed.size(), 1u);
        reported.insert(reported.end(), printed.begin(), printed.end());
        EXPECT_EQ(keptAside(home), QStringList()) << "killed " << afterUs << " µs in";
        EXPECT_TRUE(holdsEveryReported(journal, reported)) << "killed " << afterUs << " µs in";
    }
    for (const auto& [what, runs] : left)
        RecordProperty("left_" + what, runs);
}

} // namespace
} // namespace ctl::testing
