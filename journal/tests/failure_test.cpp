// A journal that cannot be written reports why and loses nothing written before; a damaged one
// goes aside whole and a new one takes its place; others appending at once lose nothing.
#include "full_disk.h"
#include "journal/store.h"
#include "journal_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace journal {
namespace {

using testing::sampleRecord;

class JournalFailure : public testing::JournalFolder {
protected:
    // A file that cannot be opened reads as empty, so comparing with non-empty bytes also fails
    // when the file is missing.
    QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // ASSERT_TRUE leaves only this helper: a failed open marks the test failed, but the caller
    // goes on.
    void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // How many records there are; the number that the journal keeps of them says the same.
    qint64 count()
    {
        const qint64 records = scalar(QStringLiteral("SELECT count(*) FROM records")).toLongLong();
        EXPECT_EQ(scalar(QStringLiteral("SELECT n FROM record_count")).toLongLong(), records);
        return records;
    }
};

TEST_F(JournalFailure, FileThatIsNoDatabaseGoesAsideAndANewOneStarts)
{
    // 22 characters repeated 300 times make 6600 bytes. The content matters: an empty file would
    // be a valid empty database.
    const QByteArray garbage = QByteArray("not a database at all ").repeated(300);
    for (const char* aside :
         {"journal.sqlite.bad", "journal.sqlite.2.bad", "journal.sqlite.3.bad"}) {
        SCOPED_TRACE(aside);
        // Overwrites the journal the previous round started, while the files set aside earlier
        // stay. The second round therefore finds .bad taken and must get .2.bad.
        writeFile(path(), garbage);
        Store store(path());
        const auto appended = store.append(sampleRecord());
        ASSERT_TRUE(appended.ok()) << appended.error.toStdString();
        EXPECT_EQ(store.movedAside(), dir.filePath(QLatin1String(aside)));
        EXPECT_EQ(contents(dir.filePath(QLatin1String(aside))), garbage);
        EXPECT_EQ(count(), 1);
    }
}

// Page 1 (the schema) is sound, the records' pages are not: the damage shows on the first write.
TEST_F(JournalFailure, DamageFoundByAWriteMovesTheFileAsideAndKeepsTheRecord)
{
    {
        Store store(path());
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(store.append(sampleRecord()).ok());
    }
    // Folds the log into the file and empties it, so that no sound page in the log can stand in
    // for one damaged below.
    scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const int pageSize = scalar(QStringLiteral("PRAGMA page_size")).toInt();
    QByteArray bytes = contents(path());
    ASSERT_GT(bytes.size(), pageSize);
    // Page 1 ends at offset pageSize, so with 4096-byte pages bytes 0 to 4095 stay and the rest
    // becomes 0xee, which is no b-tree page type. The file keeps its length.
    bytes.replace(pageSize, bytes.size() - pageSize, QByteArray(bytes.size() - pageSize, '\xee'));
    writeFile(path(), bytes);

    Store store(path());
    const auto appended = store.append(sampleRecord(QStringLiteral("clear")));
    ASSERT_TRUE(appended.ok()) << appended.error.toStdString();
    EXPECT_EQ(store.movedAside(), path() + QStringLiteral(".bad"));
    // Equal bytes show that nothing was written into the damaged file before it moved.
    EXPECT_EQ(contents(path() + QStringLiteral(".bad")), bytes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT command FROM records")).toString(),
              QStringLiteral("clear"));
}

// Appended by another program, which drops root's right to write anywhere.
TEST_F(JournalFailure, ReadOnlyFolderIsReportedAndNothingIsCreated)
{
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    QProcess peer;
    peer.start(QStringLiteral(JOURNAL_PEER), {QStringLiteral("append-unprivileged"), path()});
    ASSERT_TRUE(peer.waitForFinished(20000));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    // The peer exits with 1 for a failed append and 2 when it cannot give up root, so the two are
    // not confused.
    EXPECT_EQ(peer.exitCode(), 1);
    EXPECT_TRUE(peer.readAllStandardError().contains("cannot create"));
    EXPECT_FALSE(QFile::exists(path()));
}

// The file size limit makes the writes fail for every user, root included.
TEST_F(JournalFailure, FullDiskFailsTheAppendAndKeepsEarlierRecords)
{
    {
        Store store(path());
        ASSERT_TRUE(store.append(sampleRecord()).ok());
    }
    // The limit applies to each file by itself, not to their sum on disk. A missing log counts as
    // 0.
    const qint64 size =
        QFileInfo(path()).size() + QFileInfo(path() + QStringLiteral("-wal")).size();
    Store store(path());
    // Opened while there is room; the record with a large reply does not fit.
    Record big = sampleRecord();
    big.received = QByteArray(64 * 1024, '\x11');
    // The lambda ends the limit as soon as the append returns, before any expectation prints or
    // count() opens the journal.
    const auto appended = [&] {
        const testing::FullDisk full(static_cast<rlim_t>(size));
        return store.append(big);
    }();

    EXPECT_FALSE(appended.ok());
    EXPECT_FALSE(appended.error.isEmpty());
    EXPECT_TRUE(store.movedAside().isEmpty()) << "a full disk is no damage";
    EXPECT_EQ(count(), 1);
    // The same Store must recover. The count of 2 is the first record and this one, so nothing of
    // the large record was kept.
    EXPECT_TRUE(store.append(sampleRecord()).ok()) << "room again";
    EXPECT_EQ(count(), 2);
}

// Readers write nothing, not even the shared WAL index beside the file, which a full disk
// cannot take: the journal can still be read, and said of, when it cannot be written.
TEST_F(JournalFailure, FullDiskStillListsTheRecords)
{
    {
        Store store(path());
        ASSERT_TRUE(store.append(sampleRecord()).ok());
        ASSERT_TRUE(store.append(sampleRecord(QStringLiteral("clock"))).ok());
    }
    // An index already there would spare the reader from creating one, and the test would prove
    // nothing.
    ASSERT_FALSE(QFile::exists(path() + QStringLiteral("-shm"))) << "the last writer left none";
    const auto found = [&] {
        // The default room is 0, so no file can grow from empty. The Store is made under the limit
        // too.
        const testing::FullDisk full;
        return Store(path()).find({});
    }();
    ASSERT_TRUE(found.ok()) << found.error.toStdString();
    ASSERT_EQ(found.value->size(), 2u);
    EXPECT_EQ(found.value->back().record.command, QStringLiteral("clock"));
    EXPECT_EQ(count(), 2);
}

// Records that must be kept together (one pending record per port) are kept all or none.
TEST_F(JournalFailure, FullDiskKeepsNoneOfRecordsAppendedTogether)
{
    ASSERT_TRUE(Store(path()).append(sampleRecord()).ok());
    Record big = sampleRecord(QStringLiteral("set-clock"));
    big.received = QByteArray(64 * 1024, '\x11');
    Store store(path());
    ASSERT_TRUE(store.find({}).ok());
    const auto appended = [&] {
        // For a 20480-byte journal the limit is 20480 + 8192 + 64 = 28736 bytes, too little for a
        // log holding the 65536-byte reply.
        const testing::FullDisk full(static_cast<rlim_t>(QFileInfo(path()).size() + 2 * 4096 + 64));
        return store.append(std::vector<Record>{sampleRecord(QStringLiteral("set-clock")), big});
    }();
    EXPECT_FALSE(appended.ok());
    // A count of 2 would mean the small record of the pair was kept without the large one.
    EXPECT_EQ(count(), 1);
}

// A prune is what frees a disk that is filling up: it needs room for what it keeps, not for
// what it removes.
TEST_F(JournalFailure, PruneOfMostRecordsNeedsNoRoomForThoseItRemoves)
{
    Store store(path());
    std::vector<Record> records;
    for (int minute = 0; minute < 2000; ++minute) {
        records.push_back(sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), minute));
        records.back().received = QByteArray(1024, char(minute));
    }
    ASSERT_TRUE(store.append(records).ok());
    // The log was written back at its checkpoint: the file holds the records.
    const qint64 size = QFileInfo(path()).size();
    ASSERT_GT(size, 4 * 1024 * 1024);

    const auto pruned = [&] {
        const testing::FullDisk full(static_cast<rlim_t>(size / 4));
        return store.prune(records[1990].time);
    }();
    ASSERT_TRUE(pruned.ok()) << pruned.error.toStdString();
    EXPECT_EQ(*pruned.value, 1990);
    EXPECT_EQ(count(), 10);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(JournalFailure, SomethingOtherThanAFileInItsPlaceIsLeftAlone)
{
    // The name serves as both the file name in the folder and the trace label.
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
    };
    const std::vector<Case> cases = {
        {"folder", [](const QString& p) { return QDir().mkdir(p); }},
        {"fifo",
         [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString place = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(c.make(place));
        Store store(place);
        const auto appended = store.append(sampleRecord());
        EXPECT_FALSE(appended.ok());
        EXPECT_TRUE(appended.error.contains(QLatin1String("not a regular file")));
        EXPECT_TRUE(store.movedAside().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(place));
    }
}

TEST_F(JournalFailure, LockHeldByAnotherProgramFailsTheAppendAfterTheWait)
{
    ASSERT_TRUE(Store(path()).append(sampleRecord()).ok());
    QProcess holder;
    holder.start(QStringLiteral(JOURNAL_PEER),
                 {QStringLiteral("hold"), path(), QStringLiteral("4000")});
    // The peer prints "held" only after BEGIN IMMEDIATE succeeds, so the append cannot start
    // before the lock is taken.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));

    Store store(path());
    QElapsedTimer waited;
    waited.start();
    const auto appended = store.append(sampleRecord());
    const qint64 ms = waited.elapsed();
    EXPECT_FALSE(appended.ok());
    EXPECT_TRUE(appended.error.contains(QLatin1String("locked"))) << appended.error.toStdString();
    // Both bounds can hold only while kLockWaitMs stays well below the 4000 ms the peer holds the
    // lock.
    EXPECT_GE(ms, kLockWaitMs - 100) << "gave up before the lock wait";
    EXPECT_LT(ms, 3900) << "waited for the holder rather than for the lock wait";
    EXPECT_TRUE(store.movedAside().isEmpty());

    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(store.append(sampleRecord()).ok()) << "the lock is free again";
    EXPECT_EQ(count(), 2);
}

TEST_F(JournalFailure, FourProgramsAppendingAtOnceLoseNothing)
{
    constexpr int kPrograms = 4;
    constexpr int kEach = 500;
    std::vector<std::unique_ptr<QProcess>> peers;
    // All peers start before any is waited for, and no journal exists yet, so they also compete to
    // create it.
    for (int i = 0; i < kPrograms; ++i) {
        peers.push_back(std::make_unique<QProcess>());
        peers.back()->start(QStringLiteral(JOURNAL_PEER),
                            {QStringLiteral("append"), path(), QString::number(kEach),
                             QStringLiteral("COM%1").arg(i + 1)});
    }
    for (auto& peer : peers) {
        ASSERT_TRUE(peer->waitForFinished(120000));
        EXPECT_EQ(peer->exitCode(), 0) << peer->readAllStandardError().toStdString();
    }
    EXPECT_EQ(count(), kPrograms * kEach);
    // Each peer stores its loop index, 0 to 499, as duration_ms. 500 distinct values per port rule
    // out a lost record hidden by a duplicate, which the total of 2000 alone would not.
    for (int i = 0; i < kPrograms; ++i)
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT duration_ms) FROM records WHERE "
                                        "port = 'COM%1'")
                             .arg(i + 1))
                      .toInt(),
                  kEach);
}

} // namespace
} // namespace journal
