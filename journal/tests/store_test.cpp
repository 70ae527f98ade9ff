#include "journal/record_format.h"
#include "journal/schema.h"
#include "journal/store.h"
#include "journal/switch.h"
#include "journal_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSqlRecord>
#include <QTimeZone>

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
                             "duration_ms,verifies,meter,revision"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT time_ms || ' ' || utc_offset_s || ' ' || sent_hex || "
                                    "' ' || received_hex FROM records"))
                  .toString(),
              QStringLiteral("1772348400123 10800 c5 00ff1234"));
}

// A journal of schema 1, as the programs before the packed values kept it: its records read as
// they did before and after it is brought up to date, and the new ones are packed.
TEST_F(JournalStore, JournalOfSchemaOneIsMigratedWithItsRecords)
{
    for (const char* statement :
         {"CREATE TABLE records (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, "
          "utc_offset_s INTEGER NOT NULL, program TEXT NOT NULL, os_user TEXT NOT NULL, "
          "host TEXT NOT NULL, port TEXT NOT NULL, device TEXT NOT NULL, "
          "line_settings TEXT NOT NULL, command TEXT NOT NULL, sent_hex TEXT NOT NULL, "
          "received_hex TEXT NOT NULL, outcome TEXT NOT NULL, values_json TEXT NOT NULL, "
          "duration_ms INTEGER NOT NULL, "
          "verifies INTEGER REFERENCES records(id) ON DELETE SET NULL)",
          "CREATE INDEX records_by_time ON records(time_ms)",
          "CREATE INDEX records_by_port ON records(port, time_ms)",
          "CREATE INDEX records_by_verified ON records(verifies)",
          "INSERT INTO records VALUES (1, 1772348400123, 10800, 'vendrilctl', 'operator', "
          "'bench-pc', 'COM1', '/dev/ttyUSB0', '9600,O,8,1', 'set-clock', 'c3aa', '', 'ok', "
          "'{\"clock\":{\"date\":\"2026-03-01\"}}', 87, NULL)",
          "INSERT INTO records VALUES (2, 1772348460123, 10800, 'vendrilctl', 'operator', "
          "'bench-pc', 'COM1', '/dev/ttyUSB0', '9600,O,8,1', 'clock', 'a5', '00ff1234', 'ok', "
          "'{\"energy_kwh\":{\"t1\":2500,\"total\":5000},\"times\":[\"07:00\"]}', 88, 1)",
          "PRAGMA user_version = 1"})
        scalar(QLatin1String(statement));
    const auto recordsRead = [this] {
        const auto found = Store(path()).find({});
        EXPECT_TRUE(found.ok()) << found.error.toStdString();
        QStringList texts;
        for (const StoredRecord& stored : found.value.value_or(std::vector<StoredRecord>()))
            texts.append(recordText(stored));
        return texts;
    };
    const QStringList before = recordsRead();
    ASSERT_EQ(before.size(), 2);
    EXPECT_TRUE(before[1].contains(QStringLiteral("\"t1\": 2500")) ||
                before[1].contains(QStringLiteral("\"t1\":2500")))
        << before[1].toStdString();

    Record reading = sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 2);
    reading.values = testing::readingValues({5000, 2500, 1250, 625, 625});
    Store store(path());
    ASSERT_TRUE(store.append(reading).ok());

    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).toInt(), currentSchemaVersion());
    EXPECT_EQ(*store.count({}).value, 3) << "the records of before are counted too";
    const QStringList after = recordsRead();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.mid(0, 2), before);
    EXPECT_EQ(store.find({}).value->back().record.values, reading.values);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT group_concat(typeof(values_json)) FROM records")).toString(),
        QStringLiteral("text,text,blob"));
    EXPECT_GT(
        scalar(QStringLiteral("SELECT length(values_json) FROM records WHERE id = 3")).toInt(), 0);
    EXPECT_LT(
        scalar(QStringLiteral("SELECT length(values_json) FROM records WHERE id = 3")).toInt(), 60);
    // The read-back still loses its link when its write goes.
    ASSERT_TRUE(store.prune(sampleRecord().time.addSecs(1)).ok());
    EXPECT_FALSE(store.find({}).value->front().record.verifies.has_value());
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
    read.meter = QStringLiteral("10231847");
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
        EXPECT_EQ(got.meter, want.meter);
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
    // A meter nobody named is NULL, never an empty number that a filter could match.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(coalesce(meter, 'NULL')) FROM records"))
                  .toString(),
              QStringLiteral("10231847,NULL,NULL,NULL,NULL,NULL,NULL,NULL"));
}

QDateTime minute(int m)
{
    return sampleRecord().time.addSecs(60 * m);
}

std::vector<qint64> idsOf(const std::vector<StoredRecord>& records)
{
    std::vector<qint64> ids;
    for (const StoredRecord& r : records)
        ids.push_back(r.id);
    return ids;
}

struct FilterCase {
    const char* name;
    void (*set)(Filter&);
    std::vector<qint64> ids; // in time order
};

class JournalFilter : public testing::JournalFolder,
                      public ::testing::WithParamInterface<FilterCase> {
protected:
    void SetUp() override
    {
        Store store(path());
        // Minute by minute: COM1 read ok, COM2 read no-reply, COM1 clock ok, COM2 clear ok;
        // meter 0417 answered the first and the third, meter 0418 the second, the last is of a
        // meter nobody named.
        Record read = sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 0);
        read.meter = QStringLiteral("0417");
        Record noReply = sampleRecord(QStringLiteral("read"), QStringLiteral("COM2"), 1);
        noReply.outcome = QStringLiteral("no-reply");
        noReply.meter = QStringLiteral("0418");
        Record clock = sampleRecord(QStringLiteral("clock"), QStringLiteral("COM1"), 2);
        clock.meter = QStringLiteral("0417");
        for (const Record& r : {read, noReply, clock,
                                sampleRecord(QStringLiteral("clear"), QStringLiteral("COM2"), 3)})
            ASSERT_TRUE(store.append(r).ok());
    }
};

// Every reading picks the same records: find() in time order, count() as many, newestFirst()
// the other way round, in one page or page by page.
TEST_P(JournalFilter, EachReadingPicksTheRecords)
{
    Filter filter;
    GetParam().set(filter);
    const std::vector<qint64> newestFirst(GetParam().ids.rbegin(), GetParam().ids.rend());
    Store store(path());

    const auto found = store.find(filter);
    ASSERT_TRUE(found.ok()) << found.error.toStdString();
    EXPECT_EQ(idsOf(*found.value), GetParam().ids);

    const auto counted = store.count(filter);
    ASSERT_TRUE(counted.ok()) << counted.error.toStdString();
    EXPECT_EQ(*counted.value, qint64(GetParam().ids.size()));

    const auto page = store.newestFirst(filter, 100);
    ASSERT_TRUE(page.ok()) << page.error.toStdString();
    EXPECT_EQ(idsOf(*page.value), newestFirst);

    std::vector<StoredRecord> oneByOne;
    for (;;) {
        const auto next =
            store.newestFirst(filter, 1, oneByOne.empty() ? nullptr : &oneByOne.back());
        ASSERT_TRUE(next.ok()) << next.error.toStdString();
        ASSERT_LE(next.value->size(), 1u);
        if (next.value->empty())
            break;
        oneByOne.push_back(next.value->front());
        ASSERT_LE(oneByOne.size(), 4u) << "the pages go round";
    }
    EXPECT_EQ(idsOf(oneByOne), newestFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalFilter,
    ::testing::Values(
        FilterCase{"Everything", [](Filter&) {}, {1, 2, 3, 4}},
        FilterCase{"Port", [](Filter& f) { f.port = QStringLiteral("COM2"); }, {2, 4}},
        FilterCase{"Meter", [](Filter& f) { f.meter = QStringLiteral("0417"); }, {1, 3}},
        FilterCase{"MeterAndCommand",
                   [](Filter& f) {
                       f.meter = QStringLiteral("0417");
                       f.command = QStringLiteral("clock");
                   },
                   {3}},
        FilterCase{"Command", [](Filter& f) { f.command = QStringLiteral("read"); }, {1, 2}},
        FilterCase{"Outcome", [](Filter& f) { f.outcome = QStringLiteral("no-reply"); }, {2}},
        FilterCase{"SinceIsInclusive", [](Filter& f) { f.since = minute(1); }, {2, 3, 4}},
        FilterCase{"UntilIsExclusive", [](Filter& f) { f.until = minute(2); }, {1, 2}},
        FilterCase{"SinceAndUntil",
                   [](Filter& f) {
                       f.since = minute(1);
                       f.until = minute(3);
                   },
                   {2, 3}},
        FilterCase{"PortAndCommand",
                   [](Filter& f) {
                       f.port = QStringLiteral("COM1");
                       f.command = QStringLiteral("read");
                   },
                   {1}},
        FilterCase{"CommandAndOutcome",
                   [](Filter& f) {
                       f.command = QStringLiteral("read");
                       f.outcome = QStringLiteral("ok");
                   },
                   {1}},
        FilterCase{"PortCommandAndOutcome",
                   [](Filter& f) {
                       f.port = QStringLiteral("COM2");
                       f.command = QStringLiteral("read");
                       f.outcome = QStringLiteral("no-reply");
                   },
                   {2}},
        FilterCase{"PortCommandAndOutcomeThatNoRecordHas",
                   [](Filter& f) {
                       f.port = QStringLiteral("COM1");
                       f.command = QStringLiteral("read");
                       f.outcome = QStringLiteral("no-reply");
                   },
                   {}},
        FilterCase{"PortAndTimes",
                   [](Filter& f) {
                       f.port = QStringLiteral("COM2");
                       f.since = minute(1);
                       f.until = minute(3);
                   },
                   {2}},
        FilterCase{"LastTakesTheNewestInTimeOrder", [](Filter& f) { f.last = 2; }, {3, 4}},
        FilterCase{"LastOfAPort",
                   [](Filter& f) {
                       f.port = QStringLiteral("COM1");
                       f.last = 1;
                   },
                   {3}},
        FilterCase{"LastOfTimes",
                   [](Filter& f) {
                       f.until = minute(3);
                       f.last = 2;
                   },
                   {2, 3}},
        FilterCase{"LastZero", [](Filter& f) { f.last = 0; }, {}},
        FilterCase{"ANameThatMatchesNothing",
                   [](Filter& f) { f.port = QStringLiteral("COM1' OR 1=1 --"); },
                   {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

struct PageCase {
    const char* name;
    int size;
};

// Records appended out of time order, some at the same instant: newest first they are
// 6 and 2 (minute 3), 5 (minute 2), 7, 4 and 1 (minute 1), 3 (minute 0).
class JournalPages : public testing::JournalFolder, public ::testing::WithParamInterface<PageCase> {
protected:
    void SetUp() override
    {
        Store store(path());
        for (const int m : {1, 3, 0, 1, 2, 3, 1})
            ASSERT_TRUE(
                store.append(sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), m)).ok());
    }
};

// Each page but the last is full, the last one short or empty, and together they hold every
// record once, a record of the same instant as the one before the page included.
TEST_P(JournalPages, TogetherHoldEveryRecordOnceNewestFirst)
{
    const int size = GetParam().size;
    Store store(path());
    std::vector<StoredRecord> all;
    std::vector<std::size_t> sizes;
    for (;;) {
        const auto page = store.newestFirst({}, size, all.empty() ? nullptr : &all.back());
        ASSERT_TRUE(page.ok()) << page.error.toStdString();
        sizes.push_back(page.value->size());
        all.insert(all.end(), page.value->begin(), page.value->end());
        if (page.value->size() < std::size_t(size))
            break;
        ASSERT_LE(all.size(), 7u) << "the pages go round";
    }
    EXPECT_EQ(idsOf(all), std::vector<qint64>({6, 2, 5, 7, 4, 1, 3}));
    const std::size_t full = 7 / std::size_t(size);
    EXPECT_EQ(sizes, [&] {
        std::vector<std::size_t> want(full, std::size_t(size));
        want.push_back(7 % std::size_t(size));
        return want;
    }());
}

INSTANTIATE_TEST_SUITE_P(Sizes, JournalPages,
                         ::testing::Values(PageCase{"OneAtATime", 1},
                                           PageCase{"TwoSplitTheSameInstant", 2},
                                           PageCase{"ThreeLeaveOneOver", 3},
                                           PageCase{"AllInOneFullPageThenAnEmptyOne", 7},
                                           PageCase{"MoreThanThereAre", 10}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(JournalStore, PagesGoOnWhereTheyEndedWhileRecordsAreAppended)
{
    Store store(path());
    for (const int m : {0, 1, 2})
        ASSERT_TRUE(
            store.append(sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), m)).ok());
    const auto first = store.newestFirst({}, 2);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(idsOf(*first.value), std::vector<qint64>({3, 2}));

    Store other(path());
    ASSERT_TRUE(other.append(sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 3)).ok());
    ASSERT_TRUE(
        other.append(sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), -1)).ok());
    const auto next = store.newestFirst({}, 2, &first.value->back());
    ASSERT_TRUE(next.ok()) << next.error.toStdString();
    EXPECT_EQ(idsOf(*next.value), std::vector<qint64>({1, 5}));
    EXPECT_EQ(*store.count({}).value, 5);
}

TEST_F(JournalStore, PortsAreNamedOnceEachInOrder)
{
    Store store(path());
    for (const char* port : {"COM2", "COM10", "COM1", "COM2", "COM1"})
        ASSERT_TRUE(store.append(sampleRecord(QStringLiteral("read"), QLatin1String(port))).ok());
    const auto ports = store.ports();
    ASSERT_TRUE(ports.ok()) << ports.error.toStdString();
    EXPECT_EQ(*ports.value, QStringList({"COM1", "COM10", "COM2"}));
}

// Each in the offset it was made in: the oldest, made on the evening of 28 February at -05:00,
// was already 1 March in UTC.
TEST_F(JournalStore, TimeSpanIsTheOldestAndTheNewestRecordsTime)
{
    Store store(path());
    Record oldest = sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"));
    oldest.time = QDateTime(QDate(2026, 2, 28), QTime(20, 0), QTimeZone(-5 * 3600));
    Record newest = sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 60);
    newest.time = newest.time.toOffsetFromUtc(9 * 3600);
    for (const Record& r : {sampleRecord(), newest, oldest, sampleRecord()})
        ASSERT_TRUE(store.append(r).ok());

    const auto span = store.timeSpan();
    ASSERT_TRUE(span.ok()) << span.error.toStdString();
    EXPECT_EQ(span.value->first, oldest.time);
    EXPECT_EQ(span.value->first.offsetFromUtc(), -5 * 3600);
    EXPECT_EQ(span.value->first.date(), QDate(2026, 2, 28));
    EXPECT_EQ(span.value->last, newest.time);
    EXPECT_EQ(span.value->last.offsetFromUtc(), 9 * 3600);

    ASSERT_TRUE(store.prune(newest.time.addSecs(1)).ok());
    const auto none = store.timeSpan();
    ASSERT_TRUE(none.ok()) << none.error.toStdString();
    EXPECT_FALSE(none.value->first.isValid());
    EXPECT_FALSE(none.value->last.isValid());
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

// A prune that removes few records deletes them; one that removes most keeps the others aside
// and puts them back. Either way the kept records keep their numbers, and a read-back keeps its
// link to a write only while the write is kept.
struct PruneCase {
    const char* name;
    int records;
    int removed; // the oldest, one a minute
};

class JournalPrune : public testing::JournalFolder,
                     public ::testing::WithParamInterface<PruneCase> {};

TEST_P(JournalPrune, KeepsTheNewerRecordsWithTheirNumbersAndLinks)
{
    const PruneCase& c = GetParam();
    Store store(path());
    // A write each even minute, read back the minute after.
    std::vector<Record> records;
    for (int minute = 0; minute < c.records; ++minute)
        records.push_back(
            sampleRecord(minute % 2 ? QStringLiteral("clock") : QStringLiteral("set-clock"),
                         QStringLiteral("COM1"), minute));
    const auto ids = store.append(records);
    ASSERT_TRUE(ids.ok()) << ids.error.toStdString();
    for (int minute = 1; minute < c.records; minute += 2) {
        records[minute].verifies = ids.value->at(minute - 1);
        ASSERT_EQ(store.replace(ids.value->at(minute), records[minute]), QString());
    }

    const auto pruned = store.prune(sampleRecord().time.addSecs(60 * c.removed));
    ASSERT_TRUE(pruned.ok()) << pruned.error.toStdString();
    EXPECT_EQ(*pruned.value, c.removed);
    const auto left = store.find({});
    ASSERT_TRUE(left.ok()) << left.error.toStdString();
    ASSERT_EQ(int(left.value->size()), c.records - c.removed);
    for (int minute = c.removed; minute < c.records; ++minute) {
        const StoredRecord& kept = left.value->at(minute - c.removed);
        EXPECT_EQ(kept.id, ids.value->at(minute)) << minute;
        EXPECT_EQ(kept.record.command, records[minute].command) << minute;
        const bool linked = minute % 2 == 1 && minute - 1 >= c.removed;
        EXPECT_EQ(kept.record.verifies,
                  linked ? std::optional(ids.value->at(minute - 1)) : std::nullopt)
            << minute;
    }
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA foreign_key_check")), QVariant());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT n FROM record_count")).toInt(), c.records - c.removed);
    // The same connection goes on appending and pruning.
    ASSERT_TRUE(
        store.append(sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 99)).ok());
    EXPECT_EQ(*store.prune(sampleRecord().time.addSecs(60 * c.records)).value,
              c.records - c.removed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT n FROM record_count")).toInt(), 1);
    EXPECT_EQ(*store.count({}).value, 1);
}

INSTANTIATE_TEST_SUITE_P(Parts, JournalPrune,
                         ::testing::Values(PruneCase{"NoneGo", 10, 0}, PruneCase{"FewGo", 10, 3},
                                           PruneCase{"MostGo", 10, 7}, PruneCase{"AllGo", 10, 10}),
                         [](const ::testing::TestParamInfo<PruneCase>& info) {
                             return std::string(info.param.name);
                         });

// A sample of the records a filter lets through, for a chart: every one where there are few,
// else the oldest, the newest and one about each even step between, in order.
struct SampleCase {
    const char* name;
    int records; // on COM1, one a minute, with as many on COM2 between them
    int points;
};

class JournalSample : public testing::JournalFolder,
                      public ::testing::WithParamInterface<SampleCase> {};

TEST_P(JournalSample, SpreadsOverTheMatchingRecordsTime)
{
    const SampleCase& c = GetParam();
    Store store(path());
    std::vector<Record> records;
    for (int minute = 0; minute < c.records; ++minute)
        for (const char* port : {"COM1", "COM2"})
            records.push_back(sampleRecord(QStringLiteral("read"), QLatin1String(port), minute));
    records.push_back(sampleRecord(QStringLiteral("clock"), QStringLiteral("COM9")));
    ASSERT_TRUE(store.append(records).ok());

    Filter com1;
    com1.port = QStringLiteral("COM1");
    const auto sample = store.sample(com1, c.points);
    ASSERT_TRUE(sample.ok()) << sample.error.toStdString();
    const std::vector<StoredRecord>& taken = *sample.value;
    if (c.records <= c.points) {
        ASSERT_EQ(int(taken.size()), c.records);
    } else {
        EXPECT_LE(int(taken.size()), c.points);
        EXPECT_GE(int(taken.size()), c.points * 9 / 10);
    }
    if (taken.empty())
        return;
    EXPECT_EQ(taken.front().record.time, records.front().time);
    EXPECT_EQ(taken.back().record.time, records[std::size_t(2 * (c.records - 1))].time);
    // No gap wider than two steps.
    const qint64 step = 60000LL * std::max(1, c.records - 1) / std::max(1, c.points - 1);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].record.port, QStringLiteral("COM1")) << i;
        if (i == 0)
            continue;
        const qint64 gap = taken[i - 1].record.time.msecsTo(taken[i].record.time);
        EXPECT_GT(gap, 0) << i;
        EXPECT_LE(gap, 2 * step + 60000) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, JournalSample,
                         ::testing::Values(SampleCase{"NoneMatch", 0, 20},
                                           SampleCase{"FewerThanThePoints", 10, 20},
                                           SampleCase{"AsManyAsThePoints", 20, 20},
                                           SampleCase{"MoreThanThePoints", 1000, 50},
                                           SampleCase{"ManyMoreThanThePoints", 5000, 7}),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                             return std::string(info.param.name);
                         });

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
    Store store(path());
    const auto found = store.find({});
    ASSERT_TRUE(found.ok()) << found.error.toStdString();
    EXPECT_TRUE(found.value->empty());
    // A reader that stays open on it is told why it shows nothing.
    EXPECT_EQ(store.openForBrowsing(), QStringLiteral("the journal holds no records yet"));
    EXPECT_EQ(store.count({}).error, QStringLiteral("the journal holds no records yet"));
    EXPECT_EQ(QFileInfo(path()).size(), 0);
}

TEST_F(JournalStore, ReadersOfAMissingJournalFindNothingAndCreateNothing)
{
    Store store(path());
    const auto found = store.find({});
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(found.value->empty());
    EXPECT_EQ(*store.prune(QDateTime::currentDateTime()).value, 0);
    EXPECT_FALSE(store.openForBrowsing().isEmpty());
    EXPECT_FALSE(store.count({}).ok());
    EXPECT_FALSE(store.newestFirst({}, 10).ok());
    EXPECT_FALSE(store.ports().ok());
    EXPECT_FALSE(store.timeSpan().ok());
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
