// The journal and its write-ahead log as every kind of thing their names can lead to: nothing or
// a regular file (damaged or not, also behind a link) takes the record, a damaged journal going
// aside first; anything else fails the append with the reason and is left exactly as it was.
#include "journal/store.h"
#include "journal_fixture.h"
#include "platform/testing/file_kinds.h"

#include <gtest/gtest.h>

#include <vector>

namespace journal {
namespace {

using platform::testing::Standing;

struct JournalKindCase {
    const char* file; // the name the kind stands at, beside journal.sqlite
    Standing standing;
};

std::vector<JournalKindCase> journalKindCases()
{
    std::vector<JournalKindCase> cases;
    for (const char* file : {"journal.sqlite", "journal.sqlite-wal", "journal.sqlite-shm"})
        for (const Standing standing : platform::testing::kAllStandings)
            cases.push_back({file, standing});
    return cases;
}

std::string nameOf(const JournalKindCase& c)
{
    const QString file = QString::fromLatin1(c.file);
    const QString part = file.endsWith("-wal")   ? QStringLiteral("Wal")
                         : file.endsWith("-shm") ? QStringLiteral("Shm")
                                                 : QStringLiteral("Journal");
    return part.toStdString() + platform::testing::standingName(c.standing);
}

void PrintTo(const JournalKindCase& c, std::ostream* os)
{
    *os << nameOf(c);
}

std::string caseName(const ::testing::TestParamInfo<JournalKindCase>& info)
{
    return nameOf(info.param);
}

class JournalFileKind : public testing::JournalFolder,
                        public ::testing::WithParamInterface<JournalKindCase> {};

TEST_P(JournalFileKind, TakesTheRecordOrIsLeftAlone)
{
    const auto [file, standing] = GetParam();
    const QString target = dir.filePath(QLatin1String(file));
    // An empty file is an empty database, and an empty log one that holds nothing yet.
    ASSERT_TRUE(platform::testing::make(standing, target, {},
                                        QByteArray("not a database at all ").repeated(300)));
    const std::string before = platform::testing::snapshot(dir.path());

    Store store(path());
    bool blocked = false;
    const auto appended = platform::testing::runReleasingPipes(
        target, [&] { return store.append(testing::sampleRecord()); }, &blocked);
    EXPECT_FALSE(blocked);

    if (platform::testing::isRefused(standing)) {
        EXPECT_FALSE(appended.ok());
        EXPECT_TRUE(appended.error.contains(target) &&
                    appended.error.contains(QLatin1String("not a regular file")))
            << appended.error.toStdString();
        EXPECT_TRUE(store.movedAside().isEmpty());
        EXPECT_EQ(platform::testing::snapshot(dir.path()), before);
    } else if (standing == Standing::LinkToRegular && target != path()) {
        // SQLite itself opens its log and shared memory without following a link.
        EXPECT_FALSE(appended.ok());
        EXPECT_TRUE(QFileInfo(target).isSymLink());
    } else {
        EXPECT_TRUE(appended.ok()) << appended.error.toStdString();
        const bool damagedJournal = standing == Standing::Damaged && target == path();
        EXPECT_EQ(store.movedAside().isEmpty(), !damagedJournal);
    }
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Standings, JournalFileKind, ::testing::ValuesIn(journalKindCases()),
                         caseName);

} // namespace
} // namespace journal
