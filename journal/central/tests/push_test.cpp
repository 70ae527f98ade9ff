#include "journal/central/push.h"
#include "journal/central/tests/central_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace journal::central::testing {
namespace {

using CentralPush = CentralFixture;

qint64 acknowledgedRows(const QString& journal)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ack"));
    db.setDatabaseName(journal);
    qint64 rows = -1;
    if (db.open()) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT count(*) FROM central_acknowledged")) && query.next())
            rows = query.value(0).toLongLong();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ack"));
    return rows;
}

TEST_F(CentralPush, TenThousandRecordsArePushedOnceAndCounted)
{
    makeStore();
    Store local(journalPath());
    appendRecords(local, 10000);
    auto central = technician();
    const PushResult first = push(local, *central);
    ASSERT_FALSE(first.failure) << first.failure->reason.toStdString();
    EXPECT_EQ(first.pushed.records, 10000);
    const auto counted = central->count({});
    ASSERT_TRUE(counted.ok()) << counted.failure.reason.toStdString();
    EXPECT_EQ(*counted.value, 10000);
    // Acknowledged: the next push has nothing to send.
    const PushResult again = push(local, *central);
    ASSERT_FALSE(again.failure);
    EXPECT_EQ(again.pushed.records, 0);
    appendRecords(local, 5, QStringLiteral("bench-pc"), 20000);
    EXPECT_EQ(push(local, *central).pushed.records, 5);
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(*) FROM vendril.records")), 10005);
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(DISTINCT origin) FROM vendril.records")),
              1);
}

TEST_F(CentralPush, RecordsComeBackAsTheyWereKept)
{
    makeStore();
    Store local(journalPath());
    Record record = journal::testing::sampleRecord();
    // Texts the array syntax would read as its own: quotes, backslashes, braces, commas and the
    // word NULL.
    record.meter = QStringLiteral("NULL");
    record.port = QStringLiteral("a\"b\\c,{d} '); DROP TABLE x; --");
    record.values = journal::testing::readingValues({12.5, 1, 2, 3, 4});
    record.user = QStringLiteral("Иванов");
    const auto write = local.append(record);
    ASSERT_TRUE(write.ok());
    Record check =
        journal::testing::sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 1);
    check.verifies = *write.value;
    ASSERT_TRUE(local.append(check).ok());
    // A port that did not open: nothing went out, nothing came back.
    Record unopened =
        journal::testing::sampleRecord(QStringLiteral("read"), QStringLiteral("COM9"), 2);
    unopened.sent.clear();
    unopened.received.clear();
    unopened.outcome = QStringLiteral("port-not-opened");
    ASSERT_TRUE(local.append(unopened).ok());
    auto central = technician();
    const PushResult pushed = push(local, *central);
    ASSERT_FALSE(pushed.failure) << pushed.failure->reason.toStdString();
    std::vector<CentralRecord> seen;
    ASSERT_TRUE(central->visit({}, [&](const CentralRecord& r) { seen.push_back(r); }).ok());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[2].record.sent.isEmpty());
    EXPECT_EQ(seen[2].record.outcome, QStringLiteral("port-not-opened"));
    const Record& back = seen[0].record;
    EXPECT_EQ(back.time, record.time);
    EXPECT_EQ(back.time.offsetFromUtc(), record.time.offsetFromUtc());
    EXPECT_EQ(back.user, record.user);
    EXPECT_EQ(back.meter, record.meter);
    EXPECT_EQ(back.port, record.port);
    EXPECT_EQ(back.sent, record.sent);
    EXPECT_EQ(back.received, record.received);
    EXPECT_EQ(back.values, record.values);
    EXPECT_EQ(seen[0].number, *write.value);
    EXPECT_EQ(seen[1].record.verifies, *write.value);
    EXPECT_TRUE(seen[1].record.meter.isEmpty());
}

TEST_F(CentralPush, AReplacedRecordComesAsItsNewerRevisionAndSupersedesTheOld)
{
    makeStore();
    Store local(journalPath());
    Record pending = journal::testing::sampleRecord(QStringLiteral("set-clock"));
    pending.outcome = QStringLiteral("pending");
    const auto id = local.append(pending);
    ASSERT_TRUE(id.ok());
    auto central = technician();
    ASSERT_FALSE(push(local, *central).failure);
    Record done = pending;
    done.outcome = QStringLiteral("ok");
    ASSERT_EQ(local.replace(*id.value, done), QString());
    const PushResult again = push(local, *central);
    ASSERT_FALSE(again.failure);
    EXPECT_EQ(again.pushed.revisions, 1);
    std::vector<CentralRecord> seen;
    ASSERT_TRUE(central->visit({}, [&](const CentralRecord& r) { seen.push_back(r); }).ok());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].record.outcome, QStringLiteral("ok"));
    EXPECT_EQ(seen[0].revision, 1);
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(*) FROM vendril.records")), 2);
    EXPECT_EQ(push(local, *central).pushed.revisions, 0);
}

// Two pushes of one journal at once can bring a record's first revision after its newer one;
// the newer one, pushed again until its journal has it acknowledged, marks the first.
TEST_F(CentralPush, AFirstRevisionThatComesAfterItsNewerOneIsSupersededWhenTheNewerComesAgain)
{
    makeStore();
    auto central = technician();
    ASSERT_TRUE(central->storeForWriting().ok());
    Record pending = journal::testing::sampleRecord(QStringLiteral("set-clock"));
    pending.outcome = QStringLiteral("pending");
    Record done = pending;
    done.outcome = QStringLiteral("ok");
    const CentralRecord newer{QStringLiteral("origin-a"), 7, 1, done};
    ASSERT_FALSE(central->insert({newer}));
    ASSERT_FALSE(central->insert({{QStringLiteral("origin-a"), 7, 0, pending}}));
    EXPECT_EQ(*central->count({}).value, 2);
    ASSERT_FALSE(central->insert({newer}));
    std::vector<CentralRecord> seen;
    ASSERT_TRUE(central->visit({}, [&](const CentralRecord& r) { seen.push_back(r); }).ok());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].record.outcome, QStringLiteral("ok"));
}

// SQLite numbers a record one above the highest there is: after a prune of every record the
// numbers come again, and must not meet the records the store holds under them.
TEST_F(CentralPush, NumbersAPruneFreesComeAgainUnderANewOrigin)
{
    makeStore();
    Store local(journalPath());
    appendRecords(local, 3);
    auto central = technician();
    ASSERT_FALSE(push(local, *central).failure);
    const auto pruned = local.prune(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    ASSERT_TRUE(pruned.ok());
    EXPECT_EQ(*pruned.value, 3);
    appendRecords(local, 2, QStringLiteral("bench-pc"), 100);
    const PushResult again = push(local, *central);
    ASSERT_FALSE(again.failure) << again.failure->reason.toStdString();
    EXPECT_EQ(again.pushed.records, 2);
    EXPECT_EQ(*central->count({}).value, 5);
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(DISTINCT origin) FROM vendril.records")),
              2);
}

TEST_F(CentralPush, AnOlderStoreIsMigratedOnlyByItsInitialisation)
{
    makeStore(1);
    Store local(journalPath());
    appendRecords(local, 2);
    auto central = technician();
    const PushResult refused = push(local, *central);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->fault, CentralFault::OlderSchema);
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(*) FROM vendril.records")), 0);
    makeStore();
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT version FROM vendril.store")),
              currentCentralVersion());
    EXPECT_EQ(push(local, *central).pushed.records, 2);
}

TEST_F(CentralPush, ANewerStoreIsRefusedAndNothingIsWritten)
{
    makeStore();
    ASSERT_EQ(office(QStringLiteral("UPDATE vendril.store SET version = %1")
                         .arg(currentCentralVersion() + 1)),
              QString());
    Store local(journalPath());
    appendRecords(local, 2);
    auto central = technician();
    const PushResult refused = push(local, *central);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->fault, CentralFault::NewerSchema);
    EXPECT_FALSE(central->count({}).ok());
    EXPECT_EQ(central->count({}).failure.fault, CentralFault::NewerSchema);
    // Neither does an initialisation touch it.
    CentralStore officeStore(sharedServer().officeSettings(database));
    const auto initialised = officeStore.initialise(currentCentralVersion());
    ASSERT_TRUE(initialised);
    EXPECT_EQ(initialised->fault, CentralFault::NewerSchema);
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(*) FROM vendril.records")), 0);
    EXPECT_EQ(acknowledgedRows(journalPath()), 0);
}

TEST_F(CentralPush, ADatabaseWithoutAStoreSaysSo)
{
    Store local(journalPath());
    appendRecords(local, 1);
    auto central = technician();
    const PushResult refused = push(local, *central);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->fault, CentralFault::NotInitialised);
}

TEST_F(CentralPush, ARecordRefusedByAConstraintStopsThePushAndTheNextFinishesIt)
{
    makeStore();
    ASSERT_EQ(office(QStringLiteral("ALTER TABLE vendril.records ADD CONSTRAINT no_com3 "
                                    "CHECK (port <> 'COM3')")),
              QString());
    Store local(journalPath());
    appendRecords(local, 30);
    auto central = technician();
    const PushResult refused = push(local, *central, 10);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->fault, CentralFault::RecordRefused);
    EXPECT_TRUE(refused.failure->reason.contains(QLatin1String("no_com3")))
        << refused.failure->reason.toStdString();
    EXPECT_EQ(refused.pushed.records, 0);
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(*) FROM vendril.records")), 0);
    EXPECT_EQ(*local.count({}).value, 30);
    ASSERT_EQ(office(QStringLiteral("ALTER TABLE vendril.records DROP CONSTRAINT no_com3")),
              QString());
    const PushResult finished = push(local, *central, 10);
    ASSERT_FALSE(finished.failure);
    EXPECT_EQ(finished.pushed.records, 30);
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(*) FROM vendril.records")), 30);
}

TEST_F(CentralPush, APusherMayAddAndReadRecordsAndNothingElse)
{
    makeStore();
    Store local(journalPath());
    appendRecords(local, 1);
    auto central = technician();
    ASSERT_FALSE(push(local, *central).failure);
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("technician"));
    db.setConnectOptions(connectionString(sharedServer().technicianSettings(database)));
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    {
        QSqlQuery query(db);
        for (const char* forbidden :
             {"DELETE FROM vendril.records", "UPDATE vendril.records SET outcome = 'ok'",
              "UPDATE vendril.store SET version = 99", "TRUNCATE vendril.records",
              "INSERT INTO vendril.store (version) VALUES (1)", "DROP TABLE vendril.records",
              "CREATE TABLE vendril.mine (x int)"}) {
            EXPECT_FALSE(query.exec(QLatin1String(forbidden))) << forbidden;
            EXPECT_EQ(query.lastError().nativeErrorCode(), QStringLiteral("42501")) << forbidden;
        }
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT count(*) FROM vendril.records")));
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("technician"));
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(*) FROM vendril.records")), 1);
}

TEST_F(CentralPush, AWrongPasswordIsRefusedWithoutTheSecretAndTheJournalIsUnchanged)
{
    makeStore();
    Store local(journalPath());
    appendRecords(local, 3);
    const QString wrongFile = dir.filePath(QStringLiteral("wrong.pgpass"));
    const QByteArray wrong = "Wrong-secret-Gz7";
    {
        QFile file(wrongFile);
        ASSERT_TRUE(
            file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        file.write("127.0.0.1:" + QByteArray::number(sharedServer().port()) + ":*:" + kTechnician +
                   ":" + wrong + "\n");
    }
    qputenv("PGPASSFILE", wrongFile.toUtf8());
    const PushResult refused = push(local, *technician());
    qputenv("PGPASSFILE", sharedServer().passwordFile().toUtf8());
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->fault, CentralFault::LoginRefused);
    EXPECT_FALSE(refused.failure->reason.contains(QLatin1String(wrong)));
    EXPECT_FALSE(refused.failure->reason.contains(QLatin1String(kTechnicianPassword)));
    EXPECT_EQ(*local.count({}).value, 3);
    EXPECT_EQ(push(local, *technician()).pushed.records, 3);
}

TEST_F(CentralPush, AServerThatIsDownIsUnreachable)
{
    makeStore();
    Store local(journalPath());
    appendRecords(local, 1);
    ConnectionSettings nowhere = sharedServer().technicianSettings(database);
    nowhere.values[1].second = QString::number(sharedServer().port() == 1 ? 2 : 1);
    CentralStore central(nowhere);
    const PushResult refused = push(local, central);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->fault, CentralFault::Unreachable);
}

TEST_F(CentralPush, ReadsByHostAndTechnicianNewestFirstPageByPage)
{
    makeStore();
    for (const char* host : {"pc-a", "pc-b"}) {
        Store local(dir.filePath(QLatin1String(host)));
        appendRecords(local, 25, QLatin1String(host));
        ASSERT_FALSE(push(local, *technician()).failure);
    }
    auto central = technician();
    EXPECT_EQ(*central->hosts().value,
              (QStringList{QStringLiteral("pc-a"), QStringLiteral("pc-b")}));
    EXPECT_EQ(*central->users().value, QStringList{QStringLiteral("operator")});
    Filter filter;
    filter.host = QStringLiteral("pc-b");
    EXPECT_EQ(*central->count(filter).value, 25);
    std::vector<CentralRecord> all;
    const CentralRecord* after = nullptr;
    for (;;) {
        const auto page = central->newestFirst(filter, 10, after);
        ASSERT_TRUE(page.ok());
        if (page.value->empty())
            break;
        all.insert(all.end(), page.value->begin(), page.value->end());
        after = &all.back();
    }
    ASSERT_EQ(all.size(), 25u);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_GT(all[i - 1].record.time, all[i].record.time);
    for (const CentralRecord& r : all)
        EXPECT_EQ(r.record.host, QStringLiteral("pc-b"));
    filter.port = QStringLiteral("COM2");
    EXPECT_EQ(*central->count(filter).value, 6);
}

} // namespace
} // namespace journal::central::testing
