// A journal kept on another disk through a link in the journal's place: made there, for the
// owner alone as any journal, its log beside it; a damaged one goes aside there and the link
// stays.
#include "journal/store.h"
#include "journal/tests/damaged_journals.h"
#include "journal_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace journal::testing {
namespace {

struct LinkCase {
    const char* name;
    // Where the link in the journal's place leads, as the link holds it; "link-2" is a second
    // link, made beside the first, that leads on to the journal.
    const char* target;
    bool throughASecondLink = false;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class JournalThroughALink : public JournalFolder, public ::testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("other-disk")));
        const LinkCase& c = GetParam();
        const QString target =
            QString::fromLatin1(c.target).replace(QLatin1String("DIR"), dir.path());
        if (c.throughASecondLink) {
            ASSERT_TRUE(QFile::link(journalFile(), dir.filePath(QStringLiteral("link-2"))));
        }
        ASSERT_TRUE(QFile::link(target, path()));
    }

    QString journalFile() const
    {
        return dir.filePath(QStringLiteral("other-disk/journal.sqlite"));
    }

    static bool ownerOnly(const QString& file)
    {
        return QFile::permissions(file) ==
               (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
};

TEST_P(JournalThroughALink, JournalIsMadeWhereTheLinkLeadsForTheOwnerOnly)
{
    Store store(path());
    ASSERT_TRUE(store.append(sampleRecord()).ok());

    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        const QString file = journalFile() + QLatin1String(suffix);
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_TRUE(ownerOnly(file));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM records"), journalFile()).toInt(), 1);
}

TEST_P(JournalThroughALink, DamagedJournalGoesAsideWhereItIsAndTheLinkStays)
{
    const QByteArray sound = soundJournal(dir.filePath(QStringLiteral("sound.sqlite")), 20);
    const QByteArray damaged = damageNamed("FlippedBytesInTheHeader").apply(sound);
    {
        QFile file(journalFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }

    Store store(path());
    ASSERT_TRUE(store.append(sampleRecord()).ok());
    EXPECT_EQ(store.movedAside().toStdString(),
              (journalFile() + QStringLiteral(".bad")).toStdString());
    QFile aside(store.movedAside());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), damaged);
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(ownerOnly(journalFile()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM records"), journalFile()).toInt(), 1);
}

class JournalThroughALinkToNothing : public JournalFolder {};

// The other disk not mounted: no folder of it is made where it would be.
TEST_F(JournalThroughALinkToNothing, FolderThatIsNotThereIsNotMade)
{
    const QString unmounted = dir.filePath(QStringLiteral("unmounted"));
    ASSERT_TRUE(QFile::link(unmounted + QStringLiteral("/journal.sqlite"), path()));
    Store store(path());
    const auto appended = store.append(sampleRecord());
    EXPECT_FALSE(appended.ok());
    EXPECT_TRUE(appended.error.contains(QLatin1String("cannot create")))
        << appended.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(unmounted));
}

INSTANTIATE_TEST_SUITE_P(
    Links, JournalThroughALink,
    ::testing::Values(LinkCase{"AbsoluteLink", "DIR/other-disk/journal.sqlite"},
                      LinkCase{"RelativeLink", "other-disk/journal.sqlite"},
                      LinkCase{"LinkToALink", "link-2", true}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace journal::testing
