// vendrilctl's records in the operation journal, and `vendrilctl journal` reading them back.
#include "ctl/exit_status.h"
#include "ctl_fixture.h"
#include "energy_reading.h"
#include "journal/store.h"
#include "journal/switch.h"
#include "journal/tests/damaged_journals.h"
#include "journal/tests/full_disk.h"
#include "platform/testing/file_kinds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

namespace ctl::testing {
namespace {

class CtlJournal : public CtlFixture {
protected:
    QJsonArray journalJson()
    {
        const RunResult result = runCtl(words({"journal", "--format", "json"}));
        EXPECT_EQ(result.status, Done) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).array();
    }

    QString path() const { return journal::defaultPath(); }
};

TEST_F(CtlJournal, EveryExchangeIsRecordedWithItsBytesAndReadBacksAreLinked)
{
    ASSERT_EQ(runCtl(onCom2({"read"})).status, Done);
    ASSERT_EQ(runCtl(onCom2({"clock"})).status, Done);
    ASSERT_EQ(runCtl(onCom2({"clear", "--yes", "--verify"})).status, Done);
    ASSERT_EQ(runCtl(onCom2({"summer", "on"})).status, Done);

    const QJsonArray records = journalJson();
    QStringList commands;
    for (const QJsonValue& r : records)
        commands.append(r[QStringLiteral("command")].toString() + QLatin1Char(' ') +
                        r[QStringLiteral("outcome")].toString());
    EXPECT_EQ(commands, words({"read ok", "clock ok", "clear ok", "read ok", "summer ok"}));
    for (const QJsonValue& r : records) {
        EXPECT_EQ(r[QStringLiteral("program")].toString(), QStringLiteral("vendrilctl"));
        EXPECT_EQ(r[QStringLiteral("port")].toString(), QStringLiteral("COM2"));
        EXPECT_TRUE(r[QStringLiteral("device")].toString().startsWith(QStringLiteral("/dev/")));
        EXPECT_TRUE(r[QStringLiteral("line")].toString().startsWith(QStringLiteral("9600,")));
        EXPECT_FALSE(r[QStringLiteral("sent")].toString().isEmpty());
    }
    const QJsonObject read = records[0].toObject();
    EXPECT_EQ(read[QStringLiteral("received")].toString().size(), 64 * 3 - 1)
        << "the whole 64-byte block, in hex";
    EXPECT_TRUE(read[QStringLiteral("values")][QStringLiteral("energy_kwh")].isObject());
    EXPECT_TRUE(
        records[1][QStringLiteral("values")][QStringLiteral("clock")][QStringLiteral("date")]
            .isString());
    EXPECT_EQ(records[3][QStringLiteral("verifies")], records[2][QStringLiteral("id")])
        << "the clear's read-back points at the clear";
    EXPECT_TRUE(records[2][QStringLiteral("verifies")].isNull());

    const RunResult sheet = runCtl(words({"journal", "--readings", "--format", "csv"}));
    const QStringList lines = sheet.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The clear's read-back is no reading of its own.
    ASSERT_EQ(lines.size(), 2) << sheet.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("time,port,total,t1,t2,t3,t4,time1,time2,time3,time4"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",COM2,")));
}

TEST_F(CtlJournal, ProbeRecordsEverySpeedItTried)
{
    ASSERT_EQ(runCtl(words({"probe", "--com", "2"})).status, Done);
    const QJsonArray records = journalJson();
    QStringList tried;
    for (const QJsonValue& r : records)
        tried.append(r[QStringLiteral("command")].toString() + QLatin1Char(' ') +
                     r[QStringLiteral("line")].toString().section(QLatin1Char(','), 0, 0) +
                     QLatin1Char(' ') + r[QStringLiteral("outcome")].toString());
    EXPECT_EQ(tried, words({"probe 600 no-reply", "probe 1200 no-reply", "probe 2400 no-reply",
                            "probe 4800 no-reply", "probe 9600 ok"}));
    ASSERT_EQ(records.size(), 5);
    const QJsonObject answered = records[4][QStringLiteral("values")].toObject();
    EXPECT_EQ(answered[QStringLiteral("speed")].toInt(), 9600);
    EXPECT_TRUE(answered[QStringLiteral("clock")][QStringLiteral("date")].isString());
    EXPECT_EQ(records[0][QStringLiteral("values")][QStringLiteral("speed")].toInt(), 600);
}

TEST_F(CtlJournal, DryRunAndBadInputRecordNothing)
{
    EXPECT_EQ(runCtl(onCom2({"clear", "--yes", "--dry-run"})).status, Done);
    EXPECT_EQ(runCtl(onCom2({"summer", "maybe"})).status, BadInput);
    EXPECT_TRUE(journalJson().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(CtlJournal, PortThatDoesNotOpenIsRecordedWithNothingSent)
{
    EXPECT_EQ(runCtl(words({"read", "--com", "2,4", "--speed", "9600"})).status, PortFailed);
    const QJsonArray records = journalJson();
    ASSERT_EQ(records.size(), 2);
    // The ports are served at once: each record holds the time its own exchange began, and the
    // listing goes by time.
    const auto com4 = std::find_if(records.begin(), records.end(), [](const QJsonValue& record) {
        return record[QStringLiteral("port")].toString() == QStringLiteral("COM4");
    });
    ASSERT_NE(com4, records.end());
    EXPECT_EQ((*com4)[QStringLiteral("outcome")].toString(), QStringLiteral("port-not-opened"));
    EXPECT_EQ((*com4)[QStringLiteral("sent")].toString(), QString());
}

TEST_F(CtlJournal, SwitchedOffRecordsNothingUntilSwitchedOn)
{
    RunResult result = runCtl(words({"journal", "--off"}));
    EXPECT_EQ(result.status, Done);
    ASSERT_EQ(runCtl(onCom2({"read"})).status, Done);
    EXPECT_TRUE(journalJson().isEmpty());
    EXPECT_EQ(runCtl(words({"journal", "--on"})).status, Done);
    ASSERT_EQ(runCtl(onCom2({"read"})).status, Done);
    EXPECT_EQ(journalJson().size(), 1);
}

// The run prints and exits as without a journal, and says once that it kept none.
TEST_F(CtlJournal, JournalThatCannotBeWrittenChangesNothingButOneLine)
{
    ASSERT_TRUE(QDir().mkpath(path()));
    // The one meter twice, in turn: two exchanges, the failure said once.
    const QStringList twice = words({"read", "--com", "2,2", "--jobs", "1", "--speed", "9600"});
    const RunResult failed = runCtl(twice);
    EXPECT_EQ(failed.status, Done);
    EXPECT_EQ(failed.out, runCtl(twice).out);
    EXPECT_EQ(failed.err.count(QStringLiteral("operation journal")), 1) << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains(QStringLiteral("not a regular file")));
}

// A journal damaged in any way is left as it is by a reading of it, and goes aside when the
// reading's record is kept: the run goes on as with a sound journal, and the journal lists that
// record from a new file.
class CtlJournalDamaged : public CtlJournal,
                          public ::testing::WithParamInterface<journal::testing::Damage> {};

TEST_P(CtlJournalDamaged, ReadingIsRecordedInANewJournal)
{
    const QByteArray sound =
        journal::testing::soundJournal(dataRoot.filePath(QStringLiteral("sound.sqlite")), 60);
    const QByteArray damaged = GetParam().apply(sound);
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    // Reading writes nothing: the journal is listed, or said to be unreadable, and stays.
    const RunResult listed = runCtl(words({"journal"}));
    EXPECT_TRUE(listed.status == Done || listed.status == BadInput) << listed.err.toStdString();
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), damaged);
    }

    const RunResult read = runCtl(onCom2({"read"}));
    EXPECT_EQ(read.status, Done);
    const QString aside = path() + QStringLiteral(".bad");
    EXPECT_EQ(read.err.toStdString(),
              QStringLiteral("vendrilctl: warning: the operation journal was damaged: it is kept "
                             "as %1 (what can still be read of it: vendrilctl journal --file %1) "
                             "and a new one is started\n")
                  .arg(aside)
                  .toStdString());
    const QJsonArray records = journalJson();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0][QStringLiteral("command")].toString(), QStringLiteral("read"));
    EXPECT_TRUE(QFile::exists(aside));
}

INSTANTIATE_TEST_SUITE_P(Damages, CtlJournalDamaged,
                         ::testing::ValuesIn(journal::testing::damages()),
                         [](const ::testing::TestParamInfo<journal::testing::Damage>& info) {
                             return std::string(info.param.name);
                         });

// A journal moved aside after damage is listed from its own file as far as it can be read, with
// the filters and formats of the journal, and stays as it was.
TEST_F(CtlJournal, FileKeptAsideIsListedAndLeftAsItIs)
{
    const QByteArray sound =
        journal::testing::soundJournal(dataRoot.filePath(QStringLiteral("sound.sqlite")), 60);
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(journal::testing::damageNamed("FlippedBytesInARecordsPage").apply(sound));
    }
    ASSERT_EQ(runCtl(onCom2({"read"})).status, Done);
    const QString aside = path() + QStringLiteral(".bad");
    QFile keptAside(aside);
    ASSERT_TRUE(keptAside.open(QIODevice::ReadOnly));
    const QByteArray before = keptAside.readAll();
    keptAside.close();

    // The newest records lie past the damaged page; the whole listing meets it and says so.
    const RunResult listed = runCtl(QStringList{
        QStringLiteral("journal"), QStringLiteral("--file"), aside, QStringLiteral("--last"),
        QStringLiteral("5"), QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(listed.status, Done) << listed.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(listed.out.toUtf8()).array().size(), 5)
        << listed.out.toStdString();
    const RunResult whole =
        runCtl(QStringList{QStringLiteral("journal"), QStringLiteral("--file"), aside});
    EXPECT_EQ(whole.status, BadInput);
    EXPECT_TRUE(whole.err.contains(aside)) << whole.err.toStdString();
    const RunResult newest = runCtl(QStringList{
        QStringLiteral("journal"), QStringLiteral("--last"), QStringLiteral("1"),
        QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--file"), aside});
    EXPECT_EQ(newest.status, Done) << newest.err.toStdString();
    EXPECT_EQ(newest.out.count(QLatin1Char('\n')), 2) << newest.out.toStdString();
    // The user's journal is the new one, with the reading alone.
    EXPECT_EQ(journalJson().size(), 1);
    ASSERT_TRUE(keptAside.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptAside.readAll(), before);
}

// --file names nothing, or what is no regular file: it is refused, and nothing there or in the
// data folder is created, opened for writing or changed.
class CtlJournalFileKind : public CtlJournal,
                           public ::testing::WithParamInterface<platform::testing::Standing> {};

TEST_P(CtlJournalFileKind, IsRefusedAndLeftAsItIs)
{
    const QString file = dataRoot.filePath(QStringLiteral("other.sqlite"));
    ASSERT_TRUE(platform::testing::make(GetParam(), file, {}));
    const std::string before = platform::testing::snapshot(dataRoot.path());
    bool blocked = false;
    const RunResult result = platform::testing::runReleasingPipes(
        file,
        [&] {
            return runCtl(QStringList{QStringLiteral("journal"), QStringLiteral("--file"), file});
        },
        &blocked);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(result.status, BadInput);
    EXPECT_TRUE(result.err.contains(GetParam() == platform::testing::Standing::Missing
                                        ? file + QStringLiteral(" does not exist")
                                        : file))
        << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_EQ(platform::testing::snapshot(dataRoot.path()), before);
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

std::vector<platform::testing::Standing> notAJournalFile()
{
    std::vector<platform::testing::Standing> standings;
    for (const auto standing : platform::testing::kAllStandings)
        if (standing == platform::testing::Standing::Missing ||
            platform::testing::isRefused(standing))
            standings.push_back(standing);
    return standings;
}

INSTANTIATE_TEST_SUITE_P(Standings, CtlJournalFileKind, ::testing::ValuesIn(notAJournalFile()),
                         platform::testing::StandingCaseName());

// What each write puts in the meter is in its record, under the keys of the readings.
struct WrittenValues {
    const char* name;
    std::vector<const char*> arguments;
    const char* values; // compact JSON
};

void PrintTo(const WrittenValues& row, std::ostream* os)
{
    *os << row.name;
}

class CtlJournalWrittenValues : public CtlJournal,
                                public ::testing::WithParamInterface<WrittenValues> {};

TEST_P(CtlJournalWrittenValues, RecordHoldsWhatWasWritten)
{
    ASSERT_EQ(runCtl(onCom2(GetParam().arguments)).status, Done);
    const QJsonArray records = journalJson();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(QJsonDocument(records[0][QStringLiteral("values")].toObject())
                  .toJson(QJsonDocument::Compact),
              QByteArray(GetParam().values));
}

INSTANTIATE_TEST_SUITE_P(
    Writes, CtlJournalWrittenValues,
    ::testing::Values(
        WrittenValues{"SetClock",
                      {"set-clock", "--at", "2031-05-04 03:02:01"},
                      R"({"clock":{"date":"2031-05-04","time":"03:02:01","weekday":7}})"},
        WrittenValues{"Summer", {"summer", "on"}, R"({"clock":{"summer_time":true}})"},
        WrittenValues{"Schedule",
                      {"write-schedule", "--times", "07:00,09:30,19:00,23:00", "--days",
                       "T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T1-T1-T1,"
                       "T2-T2-T2-T2"},
                      R"({"times":["07:00","09:30","19:00","23:00"],"week":["T1-T2-T3-T4",)"
                      R"("T1-T2-T3-T4","T1-T2-T3-T4","T1-T2-T3-T4","T1-T2-T3-T4","T1-T1-T1-T1",)"
                      R"("T2-T2-T2-T2"]})"},
        WrittenValues{"Clear", {"clear", "--yes"}, "{}"}),
    [](const ::testing::TestParamInfo<WrittenValues>& info) { return info.param.name; });

// The proof of a clock correction: the time set, and the drift read before it and after.
TEST_F(CtlJournal, SetClockRecordHoldsTheTimeSetAndTheDriftBeforeAndAfter)
{
    const QDateTime set = QDateTime::currentDateTime().addSecs(3600);
    const QString at = set.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const RunResult result =
        runCtl(onCom2({"set-clock", "--verify"}) << QStringLiteral("--at") << at);
    ASSERT_EQ(result.status, Done) << result.err.toStdString();

    const QJsonArray records = journalJson();
    QStringList commands;
    for (const QJsonValue& r : records)
        commands.append(r[QStringLiteral("command")].toString());
    ASSERT_EQ(commands, words({"clock", "set-clock", "clock"}));
    const QJsonObject before = records[0][QStringLiteral("values")].toObject();
    const QJsonObject written = records[1][QStringLiteral("values")].toObject();
    const QJsonObject after = records[2][QStringLiteral("values")].toObject();
    EXPECT_EQ(written[QStringLiteral("clock")][QStringLiteral("date")].toString(),
              set.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(written[QStringLiteral("clock")][QStringLiteral("time")].toString(),
              set.toString(QStringLiteral("HH:mm:ss")));
    // The known meter's clock stands in 2009.
    ASSERT_TRUE(before[QStringLiteral("drift_s")].isDouble());
    EXPECT_LT(before[QStringLiteral("drift_s")].toDouble(), -365.0 * 24 * 3600);
    EXPECT_EQ(written[QStringLiteral("drift_before_s")], before[QStringLiteral("drift_s")]);
    ASSERT_TRUE(after[QStringLiteral("drift_s")].isDouble()) << "the read-back's drift";
    EXPECT_NEAR(after[QStringLiteral("drift_s")].toDouble(), 3600, 2);
    EXPECT_EQ(written[QStringLiteral("drift_after_s")], after[QStringLiteral("drift_s")]);
    EXPECT_EQ(records[2][QStringLiteral("verifies")], records[1][QStringLiteral("id")]);
}

// Each writing command, its journal demanded, on a disk with no room: refused before a byte
// goes out, from the command line or from the configuration file.
struct DemandedWrite {
    const char* name;
    std::vector<const char*> arguments;
    bool byConfiguration = false;
};

void PrintTo(const DemandedWrite& row, std::ostream* os)
{
    *os << row.name;
}

class CtlJournalFullDisk : public CtlJournal {
protected:
    // A journal with one record, so that a full disk finds the file there.
    void SetUp() override
    {
        CtlJournal::SetUp();
        ASSERT_EQ(runCtl(onCom2({"clock"})).status, Done);
        simulator->clearReceived();
    }

    // Room for the port's lock file, none for a page of the journal.
    static constexpr rlim_t kRoom = 1024;

    RunResult runOnFullDisk(const QStringList& arguments)
    {
        const journal::testing::FullDisk full(kRoom);
        EXPECT_TRUE(full.active());
        return runCtl(arguments);
    }

    static void writeConfiguration(const QByteArray& text)
    {
        QFile file(platform::dataRoot() + QStringLiteral("/vendrilctl.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

class CtlJournalDemanded : public CtlJournalFullDisk,
                           public ::testing::WithParamInterface<DemandedWrite> {};

TEST_P(CtlJournalDemanded, FullDiskRefusesTheWriteBeforeAnythingIsSent)
{
    QStringList arguments = onCom2(GetParam().arguments)
                            << QStringLiteral("--format") << QStringLiteral("json");
    if (GetParam().byConfiguration)
        writeConfiguration("# this site keeps a proof of every write\njournal = Required\n");
    else
        arguments << QStringLiteral("--journal") << QStringLiteral("required");
    const RunResult result = runOnFullDisk(arguments);

    EXPECT_EQ(result.status, JournalRefused) << result.err.toStdString();
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
    EXPECT_TRUE(result.err.contains(QStringLiteral("--journal required")))
        << result.err.toStdString();
    const QJsonArray records = QJsonDocument::fromJson(result.out.toUtf8()).array();
    ASSERT_EQ(records.size(), 1) << result.out.toStdString();
    EXPECT_FALSE(records[0][QStringLiteral("sent")].toBool());
    EXPECT_EQ(records[0][QStringLiteral("error")][QStringLiteral("code")].toString(),
              QStringLiteral("journal-unavailable"));
    EXPECT_EQ(journalJson().size(), 1) << "only the clock read before";
}

INSTANTIATE_TEST_SUITE_P(
    Writes, CtlJournalDemanded,
    ::testing::Values(DemandedWrite{"SetClock", {"set-clock", "--now"}},
                      DemandedWrite{"Summer", {"summer", "off", "--verify"}},
                      DemandedWrite{"Clear", {"clear", "--yes"}},
                      DemandedWrite{"Schedule", {"write-schedule", "--preset", "3"}},
                      DemandedWrite{"SetClockByConfiguration", {"set-clock", "--now"}, true}),
    [](const ::testing::TestParamInfo<DemandedWrite>& info) { return info.param.name; });

// The journal is never in the way unless demanded: the write goes out, and the line on
// standard error says that nothing records it.
TEST_F(CtlJournalFullDisk, WithoutTheDemandTheWriteGoesOnWithAWarning)
{
    const RunResult result = runOnFullDisk(onCom2({"summer", "on"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_TRUE(simulator->waitForReceived(2, std::chrono::seconds(5)));
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("COM2: sent")));
    EXPECT_TRUE(result.err.startsWith(
        QStringLiteral("vendrilctl: warning: the operation journal was not written")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("nothing records")));
}

// The command line wins over the configuration file, whose mistakes are named.
TEST_F(CtlJournalFullDisk, OptionWinsOverTheConfigurationFile)
{
    writeConfiguration("journal = required\n");
    EXPECT_EQ(runOnFullDisk(onCom2({"summer", "on", "--journal", "best-effort"})).status, Done);
    writeConfiguration("jurnal = required\n");
    const RunResult misspelt = runCtl(onCom2({"summer", "on"}));
    EXPECT_EQ(misspelt.status, BadInput);
    EXPECT_TRUE(misspelt.err.contains(QStringLiteral("vendrilctl.conf:1: unknown setting")))
        << misspelt.err.toStdString();
}

TEST_F(CtlJournalFullDisk, JournalIsListedOnAFullDisk)
{
    const RunResult result = runOnFullDisk(words({"journal", "--format", "json"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    const QJsonArray records = QJsonDocument::fromJson(result.out.toUtf8()).array();
    ASSERT_EQ(records.size(), 1) << result.out.toStdString();
    EXPECT_EQ(records[0][QStringLiteral("command")].toString(), QStringLiteral("clock"));
}

// The disk fills while the meter is being written: its pending record is proof that the write
// was under way, the run says loudly that the meter changed, and claims no success.
TEST_F(CtlJournalFullDisk, RecordThatCannotBeCompletedSaysTheMeterWasWritten)
{
    // The read-back comes slowly, so that the disk is full well before the record is completed.
    sim::Faults slow;
    slow.pieceBytes = 1;
    slow.pieceGapMs = 40;
    simulator->setFaults(slow);
    std::unique_ptr<journal::testing::FullDisk> full;
    std::thread filler([&] {
        // The clock read before the write (1 byte), then the setting (8 bytes).
        if (simulator->waitForReceived(9, std::chrono::seconds(10)))
            full = std::make_unique<journal::testing::FullDisk>(kRoom);
    });
    const RunResult result = runCtl(onCom2({"set-clock", "--at", "2031-05-04 03:02:01", "--verify",
                                            "--journal", "required", "--format", "json"}));
    filler.join();
    ASSERT_TRUE(full && full->active());
    full.reset();

    EXPECT_EQ(result.status, JournalIncomplete) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("WRITTEN WITHOUT A COMPLETE RECORD")))
        << result.err.toStdString();
    const QJsonArray out = QJsonDocument::fromJson(result.out.toUtf8()).array();
    ASSERT_EQ(out.size(), 1) << result.out.toStdString();
    EXPECT_TRUE(out[0][QStringLiteral("sent")].toBool());
    EXPECT_FALSE(out[0][QStringLiteral("ok")].toBool());
    EXPECT_EQ(out[0][QStringLiteral("error")][QStringLiteral("code")].toString(),
              QStringLiteral("journal-unavailable"));
    const QJsonArray records = journalJson();
    ASSERT_EQ(records.size(), 2) << "the clock read in SetUp, the pending write";
    EXPECT_EQ(records[1][QStringLiteral("command")].toString(), QStringLiteral("set-clock"));
    EXPECT_EQ(records[1][QStringLiteral("outcome")].toString(), QStringLiteral("pending"));
    EXPECT_EQ(records[1][QStringLiteral("values")][QStringLiteral("clock")][QStringLiteral("date")]
                  .toString(),
              QStringLiteral("2031-05-04"));
}

// A fixture journal of known records, printed whole in each format.
class CtlJournalFixture : public CtlJournal {
protected:
    void SetUp() override
    {
        CtlJournal::SetUp();
        journal::Store store(path());
        const QDateTime at(QDate(2026, 3, 1), QTime(10, 0), QTimeZone(3 * 3600));
        journal::Record read;
        read.time = at;
        read.program = QStringLiteral("vendrilctl");
        read.user = QStringLiteral("op");
        read.host = QStringLiteral("pc");
        read.port = QStringLiteral("COM1");
        read.device = QStringLiteral("/dev/ttyS0");
        read.lineSettings = QStringLiteral("9600,O,8,1");
        read.command = QStringLiteral("read");
        read.sent = QByteArray::fromHex("c5");
        read.received = QByteArray::fromHex("0102");
        read.outcome = QStringLiteral("ok");
        read.values = {{QStringLiteral("energy_kwh"), QJsonObject{{QStringLiteral("total"), 10.5},
                                                                  {QStringLiteral("t1"), 10.5},
                                                                  {QStringLiteral("t2"), 0},
                                                                  {QStringLiteral("t3"), 0},
                                                                  {QStringLiteral("t4"), 0}}},
                       {QStringLiteral("times"),
                        QJsonArray{QStringLiteral("07:00"), QStringLiteral("10:00"),
                                   QStringLiteral("17:00"), QStringLiteral("21:00")}}};
        read.durationMs = 70;
        journal::Record clear = read;
        clear.time = at.addSecs(60);
        clear.port = QStringLiteral("COM2");
        clear.meter = QStringLiteral("04512877");
        clear.command = QStringLiteral("clear");
        clear.sent = QByteArray::fromHex("c3");
        clear.received.clear();
        clear.outcome = QStringLiteral("no-reply");
        clear.values = {};
        ASSERT_TRUE(store.append(read).ok());
        ASSERT_TRUE(store.append(clear).ok());
    }
};

TEST_F(CtlJournalFixture, PrintsTheRecordsInEachFormat)
{
    EXPECT_EQ(runCtl(words({"journal", "--format", "csv"})).out,
              "id,time,program,user,host,port,meter,device,line,command,sent,received,outcome,"
              "values,duration_ms,verifies\n"
              "1,2026-03-01T10:00:00.000+03:00,vendrilctl,op,pc,COM1,,/dev/ttyS0,\"9600,O,8,1\","
              "read,c5,01 02,ok,\"{\"\"energy_kwh\"\":{\"\"t1\"\":10.5,\"\"t2\"\":0,\"\"t3\"\":0,"
              "\"\"t4\"\":0,\"\"total\"\":10.5},\"\"times\"\":[\"\"07:00\"\",\"\"10:00\"\","
              "\"\"17:00\"\",\"\"21:00\"\"]}\",70,\n"
              "2,2026-03-01T10:01:00.000+03:00,vendrilctl,op,pc,COM2,04512877,/dev/ttyS0,"
              "\"9600,O,8,1\",clear,c3,,no-reply,,70,\n");
    // Names in any letter case, as every command takes its values.
    EXPECT_EQ(runCtl(words({"journal", "--outcome", "NO-REPLY", "--command", "Clear", "--format",
                            "JSON"}))
                  .out,
              runCtl(words({"journal", "--outcome", "no-reply", "--format", "json"})).out);
    EXPECT_EQ(runCtl(words({"journal", "--outcome", "no-reply", "--format", "json"})).out,
              "[\n"
              "    {\n"
              "        \"command\": \"clear\",\n"
              "        \"device\": \"/dev/ttyS0\",\n"
              "        \"duration_ms\": 70,\n"
              "        \"host\": \"pc\",\n"
              "        \"id\": 2,\n"
              "        \"line\": \"9600,O,8,1\",\n"
              "        \"meter\": \"04512877\",\n"
              "        \"outcome\": \"no-reply\",\n"
              "        \"port\": \"COM2\",\n"
              "        \"program\": \"vendrilctl\",\n"
              "        \"received\": \"\",\n"
              "        \"sent\": \"c3\",\n"
              "        \"time\": \"2026-03-01T10:01:00.000+03:00\",\n"
              "        \"user\": \"op\",\n"
              "        \"values\": {\n"
              "        },\n"
              "        \"verifies\": null\n"
              "    }\n"
              "]\n");
    EXPECT_EQ(runCtl(words({"journal", "--readings", "--format", "csv"})).out,
              "time,port,total,t1,t2,t3,t4,time1,time2,time3,time4\n"
              "2026-03-01T10:00:00+03:00,COM1,10.5,10.5,0,0,0,07:00,10:00,17:00,21:00\n");
    EXPECT_EQ(runCtl(words({"journal", "--last", "1"})).out,
              "#2 2026-03-01T10:01:00.000+03:00 vendrilctl op@pc COM2 meter 04512877 (/dev/ttyS0 "
              "9600,O,8,1) clear: no-reply, 70 ms\n"
              "  sent:     c3\n"
              "  received: \n");
    EXPECT_EQ(runCtl(words({"journal", "--port", "COM1"})).out,
              "#1 2026-03-01T10:00:00.000+03:00 vendrilctl op@pc COM1 (/dev/ttyS0 9600,O,8,1) "
              "read: ok, 70 ms\n"
              "  sent:     c5\n"
              "  received: 01 02\n"
              "  values:   {\"energy_kwh\":{\"t1\":10.5,\"t2\":0,\"t3\":0,\"t4\":0,\"total\":10.5},"
              "\"times\":[\"07:00\",\"10:00\",\"17:00\",\"21:00\"]}\n");
}

// A meter is found by its number wherever it was read, and a record of no known meter is no
// meter's: neither "" nor any number finds it.
TEST_F(CtlJournalFixture, MeterFilterTakesTheRecordsOfThatMeterOnly)
{
    {
        journal::Store store(path());
        journal::Record moved = journal::Record();
        moved.time = QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone(3 * 3600));
        moved.program = QStringLiteral("vendrilctl");
        moved.port = QStringLiteral("COM5");
        moved.meter = QStringLiteral("04512877");
        moved.command = QStringLiteral("read");
        moved.outcome = QStringLiteral("ok");
        moved.values = {{QStringLiteral("energy_kwh"), QJsonObject{{QStringLiteral("total"), 12},
                                                                   {QStringLiteral("t1"), 12},
                                                                   {QStringLiteral("t2"), 0},
                                                                   {QStringLiteral("t3"), 0},
                                                                   {QStringLiteral("t4"), 0}}}};
        ASSERT_TRUE(store.append(moved).ok());
    }
    const auto ids = [](const QStringList& arguments) {
        QStringList found;
        const RunResult listed =
            runCtl(QStringList{QStringLiteral("journal")} + arguments + words({"--format", "csv"}));
        EXPECT_EQ(listed.status, Done) << listed.err.toStdString();
        for (const QString& row : listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1))
            found.append(row.section(QLatin1Char(','), 0, 0));
        return found;
    };
    EXPECT_EQ(ids(words({"--meter", "04512877"})), QStringList({"2", "3"}));
    EXPECT_EQ(ids(words({"--meter", "04512877", "--port", "COM5"})), QStringList({"3"}));
    EXPECT_EQ(ids(words({"--meter", "0451287"})), QStringList());
    const RunResult sheet =
        runCtl(words({"journal", "--readings", "--meter", "04512877", "--format", "csv"}));
    EXPECT_EQ(sheet.out.count(QLatin1Char('\n')), 2) << sheet.out.toStdString();
    EXPECT_TRUE(sheet.out.contains(QStringLiteral(",COM5,12,"))) << sheet.out.toStdString();
    const RunResult hostile = runCtl(words({"journal", "--meter", "' OR 1=1 --"}));
    EXPECT_EQ(hostile.status, BadInput);
    EXPECT_TRUE(hostile.out.isEmpty());
    EXPECT_TRUE(hostile.err.contains(QStringLiteral("is no meter number")))
        << hostile.err.toStdString();
}

TEST_F(CtlJournalFixture, PruneSaysHowManyItRemoved)
{
    const RunResult pruned = runCtl(words({"journal", "--prune-before", "2030-01-01"}));
    EXPECT_EQ(pruned.status, Done);
    EXPECT_TRUE(pruned.out.startsWith(QStringLiteral("removed 2 records")))
        << pruned.out.toStdString();
    EXPECT_TRUE(journalJson().isEmpty());
}

} // namespace
} // namespace ctl::testing

namespace ctl::testing {
namespace {

// Readings of a meter a day apart in the machine's own zone, as the sheets' periods are, and one
// of no known meter.
class CtlJournalSheets : public CtlJournal {
protected:
    void SetUp() override
    {
        CtlJournal::SetUp();
        journal::Store store(path());
        const auto reading = energyReading;
        const QDateTime first(QDate(2026, 11, 2), QTime(0, 10));
        for (const journal::Record& r :
             {reading(QStringLiteral("0100001"), first, 1000),
              reading(QStringLiteral("0100001"), first.addDays(1), 1012.5),
              reading(QStringLiteral("0100001"), first.addDays(2), 1001),
              reading(QStringLiteral("0100001"), first.addDays(3), 1003.25),
              reading({}, first.addSecs(60), 7)})
            ASSERT_TRUE(store.append(r).ok());
    }
};

TEST_F(CtlJournalSheets, ConsumptionPerDayFlagsTheFallAndGivesNumbers)
{
    const RunResult run = runCtl(words(
        {"journal", "--consumption", "--by", "day", "--meter", "0100001", "--format", "json"}));
    ASSERT_EQ(run.status, Done) << run.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 4) << run.out.toStdString();
    QStringList energy;
    for (const QJsonValue& row : rows)
        energy.append(QStringLiteral("%1 %2 %3")
                          .arg(row[QStringLiteral("period")].toString())
                          .arg(row[QStringLiteral("energy_kwh")][QStringLiteral("total")]
                                   .toVariant()
                                   .toString())
                          .arg(row[QStringLiteral("register_fell")].toVariant().toString()));
    EXPECT_EQ(energy, words({"2026-11-02 12.5 false", "2026-11-03  true", "2026-11-04 2.25 false",
                             "2026-11-05  false"}));
    EXPECT_TRUE(rows[0][QStringLiteral("energy_kwh")][QStringLiteral("t1")].isDouble());
}

TEST_F(CtlJournalSheets, OptionsGoBeforeTheCommandToo)
{
    const RunResult after = runCtl(words(
        {"journal", "--consumption", "--by", "week", "--meter", "0100001", "--format", "csv"}));
    ASSERT_EQ(after.status, Done) << after.err.toStdString();
    const RunResult before = runCtl(words(
        {"--by", "week", "--meter", "0100001", "journal", "--consumption", "--format", "csv"}));
    EXPECT_EQ(before.status, Done) << before.err.toStdString();
    EXPECT_EQ(before.out, after.out);
}

TEST_F(CtlJournalSheets, BillingHasARowPerMeter)
{
    const RunResult run =
        runCtl(words({"journal", "--billing", "--period", "2026-11", "--format", "csv"}));
    ASSERT_EQ(run.status, Done) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0100001,COM1,2026-11,")))
        << lines[1].toStdString();
    // 12.5 on the 2nd, the fall on the 3rd left out, 2.25 on the 4th.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",14.75,14.75,0,0,0,true")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(",COM1,2026-11,"))) << lines[2].toStdString();
}

TEST_F(CtlJournalSheets, WrongRequestsAreRefused)
{
    for (const QStringList& arguments :
         {words({"journal", "--consumption"}), words({"journal", "--consumption", "--by", "year"}),
          words({"journal", "--billing"}), words({"journal", "--billing", "--period", "2026-13"}),
          words({"journal", "--billing", "--period", "2026-11", "--since", "2026-11-01"}),
          words({"journal", "--consumption", "--by", "day", "--billing", "--period", "2026-11"}),
          words({"journal", "--consumption", "--by", "day", "--readings"}),
          words({"journal", "--by", "day"}), words({"journal", "--period", "2026-11"})}) {
        const RunResult run = runCtl(arguments);
        EXPECT_EQ(run.status, BadInput) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << arguments.join(' ').toStdString();
    }
}

} // namespace
} // namespace ctl::testing
