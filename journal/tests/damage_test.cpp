// A journal damaged in any of the ways a disk, a crash or another program leaves one goes aside
// whole when it is next opened for writing, its log with it, and a new journal takes the record;
// what can still be read of the old one stays readable where it went.
#include "journal/schema.h"
#include "journal/store.h"
#include "journal/tests/damaged_journals.h"
#include "journal_fixture.h"

#include <QFile>
#include <QSqlDatabase>

#include <gtest/gtest.h>

namespace journal::testing {

namespace {

constexpr int kRecords = 60;

class JournalDamageFolder : public JournalFolder {
protected:
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static bool writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // The commands of the journal's records, in the order they were kept.
    std::string commands()
    {
        return scalar(QStringLiteral("SELECT group_concat(command) FROM records"))
            .toString()
            .toStdString();
    }

    QString aside() const { return path() + QStringLiteral(".bad"); }

    QByteArray sound()
    {
        return soundJournal(dir.filePath(QStringLiteral("sound.sqlite")), kRecords);
    }
};

class JournalDamage : public JournalDamageFolder, public ::testing::WithParamInterface<Damage> {
protected:
    // Damages the journal, appends a record, and finds the damaged file aside as it was and the
    // record alone in a sound new journal.
    void appendGoesToANewJournal()
    {
        const QByteArray damaged = GetParam().apply(sound());
        ASSERT_TRUE(writeFile(path(), damaged));

        Store store(path());
        const auto appended = store.append(sampleRecord(QStringLiteral("clear")));
        ASSERT_TRUE(appended.ok()) << appended.error.toStdString();
        EXPECT_EQ(store.movedAside().toStdString(), aside().toStdString());
        EXPECT_EQ(contents(aside()), damaged);
        EXPECT_EQ(commands(), "clear");
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString().toStdString(), "ok");
    }
};

TEST_P(JournalDamage, GoesAsideWholeAndANewJournalTakesTheRecord)
{
    ASSERT_NO_FATAL_FAILURE(appendGoesToANewJournal());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).toInt(), currentSchemaVersion());
}

INSTANTIATE_TEST_SUITE_P(Damages, JournalDamage, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

// A file above the whole check's limit: the damage that the opening's statements or the append
// meet sends it aside as surely.
class LargeJournalDamage : public JournalDamage {
protected:
    void SetUp() override { setWholeCheckBytes(0); }
    void TearDown() override { setWholeCheckBytes(-1); }
};

TEST_P(LargeJournalDamage, GoesAsideWholeAndANewJournalTakesTheRecord)
{
    appendGoesToANewJournal();
}

INSTANTIATE_TEST_SUITE_P(Damages, LargeJournalDamage, ::testing::ValuesIn(damagesAStatementMeets()),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

// Above the limit a page that no statement reads is not looked at: the opening stays as quick
// as a small file's however many records the journal holds.
TEST_F(JournalDamageFolder, ALargeFileIsNotCheckedWhole)
{
    setWholeCheckBytes(0);
    const QByteArray damaged = damageNamed("FlippedBytesInARecordsPage").apply(sound());
    ASSERT_TRUE(writeFile(path(), damaged));

    Store store(path());
    const auto appended = store.append(sampleRecord(QStringLiteral("clear")));
    setWholeCheckBytes(-1);
    ASSERT_TRUE(appended.ok()) << appended.error.toStdString();
    EXPECT_TRUE(store.movedAside().isEmpty());
    EXPECT_FALSE(QFile::exists(aside()));
}

// The records on sound pages, the newest among them, are still there to be read.
TEST_F(JournalDamageFolder, RecordsOnSoundPagesStayReadableInTheFileKeptAside)
{
    ASSERT_TRUE(writeFile(path(), damageNamed("FlippedBytesInARecordsPage").apply(sound())));
    ASSERT_TRUE(Store(path()).append(sampleRecord()).ok());

    Filter newest;
    newest.last = 3;
    const auto found = Store(aside()).find(newest);
    ASSERT_TRUE(found.ok()) << found.error.toStdString();
    ASSERT_EQ(found.value->size(), 3u);
    EXPECT_EQ(found.value->back().id, kRecords);
}

// Records still in the damaged journal's log when it goes aside are kept with it, not replayed
// into the new journal.
TEST_F(JournalDamageFolder, RecordsInTheLogGoAsideWithTheDamagedJournal)
{
    ASSERT_TRUE(writeFile(path(), sound()));
    // A reader that cannot write keeps the log from being folded into the file when the last
    // writer closes, and leaves it behind when it closes itself.
    {
        QSqlDatabase reader =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        reader.setDatabaseName(path());
        reader.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(reader.open());
        QSqlQuery(reader).exec(QStringLiteral("SELECT count(*) FROM records"));
        // The newest of the journal's records.
        ASSERT_TRUE(
            Store(path())
                .append(sampleRecord(QStringLiteral("clock"), QStringLiteral("COM1"), kRecords))
                .ok());
        const QByteArray inLog = contents(path());
        ASSERT_TRUE(writeFile(path(), damageNamed("FlippedBytesInARecordsPage").apply(inLog)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    ASSERT_TRUE(QFile::exists(path() + QStringLiteral("-wal")));

    Store store(path());
    ASSERT_TRUE(store.append(sampleRecord(QStringLiteral("clear"))).ok());
    EXPECT_EQ(store.movedAside().toStdString(), aside().toStdString());
    EXPECT_EQ(commands(), "clear");
    Filter newest;
    newest.last = 1;
    const auto found = Store(aside()).find(newest);
    ASSERT_TRUE(found.ok()) << found.error.toStdString();
    ASSERT_EQ(found.value->size(), 1u);
    EXPECT_EQ(found.value->back().record.command, QStringLiteral("clock"));
}

} // namespace
} // namespace journal::testing
