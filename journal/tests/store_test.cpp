#include "journal/schema.h"
#include "journal/store.h"
#include "journal/switch.h"
#include "journal_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace journal {
namespace {

using testing::sampleRecord;

class JournalStore : public testing::JournalFolder {};

TEST_F(JournalStore, NewFileHasTheSchemaInWalModeForTheOwnerOnly)
{
    Store store(path());
    ASSERT_TRUE(store.append(sampleRecord()).ok());

    EXPECT_EQ(QFile::permissions(path()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).toInt(), currentSchemaVersion());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name, ',') FROM "
                                    "pragma_table_info('records')"))
                  .toString(),
              QStringLiteral("id,time_ms,utc_offset_s,program,os_user,host,port,device,"
                             "line_settings,command,sent_hex,received_hex,outcome,values_json,"
                             "duration_ms,verifies"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT time_ms || ' ' || utc_offset_s || ' ' || sent_hex || "
                                    "' ' || received_hex FROM records"))
                  .toString(),
              QStringLiteral("1772348400123 10800 c5 00ff1234"));
}

TEST_F(JournalStore, EmptyFileIsGivenTheSchema)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Store store(path());
    ASSERT_TRUE(store.append(sampleRecord()).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM records")).toInt(), 1);
}

TEST_F(JournalStore, FileOfANewerProgramIsLeftAsItIs)
{
    scalar(QStringLiteral("PRAGMA user_version = 99"));
    const QByteArray before = [&] {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Store store(path());
    const auto appended = store.append(sampleRecord());
    EXPECT_FALSE(appended.ok());
    EXPECT_TRUE(appended.error.contains(QLatin1String("newer program")))
        << appended.error.toStdString();
    EXPECT_TRUE(store.movedAside().isEmpty());
    QFile after(path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// Every command the two programs record, each with what its record holds that the others do
// not: decoded values, a reply cut short, nothing sent, a read-back linked to its write.
TEST_F(JournalStore, EachCommandsRecordComesBackAsItWasAppended)
{
    Store store(path());
    std::vector<Record> records;

    Record read = sampleRecord(QStringLiteral("read"));
    read.values = {{QStringLiteral("energy_kwh"),
                    QJsonObject{{QStringLiteral("total"), 1234.5}, {QStringLiteral("t1"), 1000.0}}},
                   {QStringLiteral("times"), QJsonArray{QStringLiteral("07:00")}}};
    records.push_back(read);
    Record clock = sampleRecord(QStringLiteral("clock"), QStringLiteral("COM2"));
    clock.received = QByteArray::fromHex("0102"); // broke off
    clock.outcome = QStringLiteral("short-reply");
    records.push_back(clock);
    Record setClock = sampleRecord(QStringLiteral("set-clock"));
    setClock.sent = QByteArray::fromHex("c10026140301");
    setClock.received.clear();
    setClock.outcome = QStringLiteral("no-reply");
    records.push_back(setClock);
    Record summer = sampleRecord(QStringLiteral("summer"));
    summer.values = {{QStringLiteral("summer_time"), true}};
    records.push_back(summer);
    Record clear = sampleRecord(QStringLiteral("clear"));
    clear.program = QStringLiteral("vendril");
    clear.port = QStringLiteral("COM3");
    records.push_back(clear);
    Record schedule = sampleRecord(QStringLiteral("write-schedule"));
    schedule.sent = QByteArray(200, '\x5a');
    records.push_back(schedule);
    Record notOpened = sampleRecord(QStringLiteral("read"), QStringLiteral("COM9"));
    notOpened.device = QStringLiteral("/dev/ttyS8");
    notOpened.sent.clear();
    notOpened.received.clear();
    notOpened.outcome = QStringLiteral("port-not-opened");
    records.push_back(notOpened);

    std::vector<qint64> ids;
    for (const Record& r : records) {
        const auto appended = store.append(r);
        ASSERT_TRUE(appended.ok()) << appended.error.toStdString();
        ids.push_back(*appended.value);
    }
    Record readBack = sampleRecord(QStringLiteral("read"));
    readBack.outcome = QStringLiteral("verify-difference");
    readBack.verifies = ids[5];
    records.push_back(readBack);
    ASSERT_TRUE(store.append(readBack).ok());

    Store reader(path());
    const auto found = reader.find({});
    ASSERT_TRUE(found.ok()) << found.error.toStdString();
    ASSERT_EQ(found.value->size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].command.toStdString());
        const Record& got = (*found.value)[i].record;
        const Record& want = records[i];
        EXPECT_EQ(got.time.toMSecsSinceEpoch(), want.time.toMSecsSinceEpoch());
        EXPECT_EQ(got.time.offsetFromUtc(), want.time.offsetFromUtc());
        EXPECT_EQ(got.program, want.program);
        EXPECT_EQ(got.user, want.user);
        EXPECT_EQ(got.host, want.host);
        EXPECT_EQ(got.port, want.port);
        EXPECT_EQ(got.device, want.device);
        EXPECT_EQ(got.lineSettings, want.lineSettings);
        EXPECT_EQ(got.command, want.command);
        EXPECT_EQ(got.sent, want.sent);
        EXPECT_EQ(got.received, want.received);
        EXPECT_EQ(got.outcome, want.outcome);
        EXPECT_EQ(got.values, want.values);
        EXPECT_EQ(got.durationMs, want.durationMs);
        EXPECT_EQ(got.verifies, want.verifies);
    }
}

TEST_F(JournalStore, FiltersPickTheirRecords)
{
    Store store(path());
    // Minute by minute: COM1 read ok, COM2 read no-reply, COM1 clock ok, COM2 clear ok.
    Record noReply = sampleRecord(QStringLiteral("read"), QStringLiteral("COM2"), 1);
    noReply.outcome = QStringLiteral("no-reply");
    for (const Record& r :
         {sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 0), noReply,
          sampleRecord(QStringLiteral("clock"), QStringLiteral("COM1"), 2),
          sampleRecord(QStringLiteral("clear"), QStringLiteral("COM2"), 3)})
        ASSERT_TRUE(store.append(r).ok());
    const QDateTime start = sampleRecord().time;

    struct Case {
        const char* name;
        std::function<void(Filter&)> set;
        std::vector<qint64> ids;
    };
    const std::vector<Case> cases = {
        {"everything", [](Filter&) {}, {1, 2, 3, 4}},
        {"port", [](Filter& f) { f.port = QStringLiteral("COM2"); }, {2, 4}},
        {"command", [](Filter& f) { f.command = QStringLiteral("read"); }, {1, 2}},
        {"outcome", [](Filter& f) { f.outcome = QStringLiteral("no-reply"); }, {2}},
        {"since is inclusive", [&](Filter& f) { f.since = start.addSecs(60); }, {2, 3, 4}},
        {"until is exclusive", [&](Filter& f) { f.until = start.addSecs(120); }, {1, 2}},
        {"since and until",
         [&](Filter& f) {
             f.since = start.addSecs(60);
             f.until = start.addSecs(180);
         },
         {2, 3}},
        {"last takes the newest in time order", [](Filter& f) { f.last = 2; }, {3, 4}},
        {"last of a port",
         [](Filter& f) {
             f.port = QStringLiteral("COM1");
             f.last = 1;
         },
         {3}},
        {"last zero", [](Filter& f) { f.last = 0; }, {}},
        {"a name that matches nothing",
         [](Filter& f) { f.port = QStringLiteral("COM1' OR 1=1 --"); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Filter filter;
        c.set(filter);
        const auto found = store.find(filter);
        ASSERT_TRUE(found.ok()) << found.error.toStdString();
        std::vector<qint64> ids;
        for (const StoredRecord& r : *found.value)
            ids.push_back(r.id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(JournalStore, PruneRemovesOlderRecordsAndUnlinksTheirReadBacks)
{
    Store store(path());
    const auto write =
        store.append(sampleRecord(QStringLiteral("set-clock"), QStringLiteral("COM1"), 0));
    Record readBack = sampleRecord(QStringLiteral("clock"), QStringLiteral("COM1"), 1);
    readBack.verifies = *write.value;
    ASSERT_TRUE(store.append(readBack).ok());
    ASSERT_TRUE(store.append(sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 2)).ok());

    const auto pruned = store.prune(sampleRecord().time.addSecs(60));
    ASSERT_TRUE(pruned.ok()) << pruned.error.toStdString();
    EXPECT_EQ(*pruned.value, 1);
    const auto left = store.find({});
    ASSERT_EQ(left.value->size(), 2u);
    EXPECT_EQ(left.value->front().record.command, QStringLiteral("clock"));
    EXPECT_FALSE(left.value->front().record.verifies.has_value());
    EXPECT_EQ(*store.prune(sampleRecord().time).value, 0);
}

// A pending record, kept before its exchange, is completed in place under its number; one that
// is gone (pruned meanwhile) is not brought back.
TEST_F(JournalStore, ReplacedRecordKeepsItsNumber)
{
    Store store(path());
    Record pending = sampleRecord(QStringLiteral("set-clock"));
    pending.outcome = QStringLiteral("pending");
    pending.received.clear();
    const auto ids = store.append(std::vector<Record>{pending, pending});
    ASSERT_TRUE(ids.ok()) << ids.error.toStdString();
    ASSERT_EQ(ids.value->size(), 2u);
    Record done = sampleRecord(QStringLiteral("set-clock"));
    done.values = {{QStringLiteral("clock"), QJsonObject{{QStringLiteral("time"), "10:00:00"}}}};
    EXPECT_EQ(store.replace(ids.value->at(1), done), QString());
    const auto found = store.find({});
    ASSERT_TRUE(found.ok());
    ASSERT_EQ(found.value->size(), 2u);
    EXPECT_EQ(found.value->at(0).record.outcome, QStringLiteral("pending"));
    EXPECT_EQ(found.value->at(1).id, ids.value->at(1));
    EXPECT_EQ(found.value->at(1).record.outcome, QStringLiteral("ok"));
    EXPECT_EQ(found.value->at(1).record.values, done.values);
    EXPECT_FALSE(store.replace(ids.value->at(1) + 10, done).isEmpty());
}

// Reading leaves a file as it found it: an empty one gets no tables, and has no records.
TEST_F(JournalStore, ReadingAnEmptyFileWritesNothing)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto found = Store(path()).find({});
    ASSERT_TRUE(found.ok()) << found.error.toStdString();
    EXPECT_TRUE(found.value->empty());
    EXPECT_EQ(QFileInfo(path()).size(), 0);
}

TEST_F(JournalStore, ReadersOfAMissingJournalFindNothingAndCreateNothing)
{
    Store store(path());
    const auto found = store.find({});
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(found.value->empty());
    EXPECT_EQ(*store.prune(QDateTime::currentDateTime()).value, 0);
    EXPECT_FALSE(store.readingConnection().ok());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(JournalStore, SwitchIsAFileBesideTheJournalThatKeepsItsRecords)
{
    ASSERT_TRUE(Store(path()).append(sampleRecord()).ok());
    EXPECT_FALSE(isSwitchedOff(path()));
    EXPECT_EQ(switchOff(path()), QString());
    EXPECT_TRUE(isSwitchedOff(path()));
    EXPECT_EQ(switchOff(path()), QString()) << "switching off twice is no fault";
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(switchOn(path()), QString());
    EXPECT_FALSE(isSwitchedOff(path()));
    EXPECT_EQ(switchOn(path()), QString());
}

} // namespace
} // namespace journal
