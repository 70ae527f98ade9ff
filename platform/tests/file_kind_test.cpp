#include "platform/file_kind.h"
#include "platform/testing/file_kinds.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::Standing;

FileKind expectedKind(Standing standing)
{
    switch (standing) {
    case Standing::Missing:
        return FileKind::Missing;
    case Standing::Regular:
    case Standing::Damaged:
    case Standing::LinkToRegular:
        return FileKind::Regular;
    case Standing::Folder:
    case Standing::LinkToFolder:
        return FileKind::Folder;
    case Standing::Fifo:
    case Standing::LinkToFifo:
        return FileKind::Fifo;
    case Standing::Socket:
    case Standing::LinkToSocket:
        return FileKind::Socket;
    case Standing::Device:
    case Standing::LinkToDevice:
        return FileKind::CharacterDevice;
    }
    return FileKind::Unknown;
}

class FileKindOfPath : public ::testing::TestWithParam<Standing> {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("file"));
};

TEST_P(FileKindOfPath, FollowsLinksAndRefusesAllButRegularFiles)
{
    ASSERT_TRUE(testing::make(GetParam(), path, "text\n"));
    const std::string before = testing::snapshot(dir.path());

    EXPECT_EQ(fileKind(path), expectedKind(GetParam()));
    const QString refusal = notRegularFileRefusal(path);
    EXPECT_EQ(refusal.isEmpty(), !testing::isRefused(GetParam())) << refusal.toStdString();
    if (!refusal.isEmpty()) {
        EXPECT_TRUE(refusal.contains(path)) << refusal.toStdString();
        EXPECT_EQ(refusal.contains(QStringLiteral("a link to")), QFileInfo(path).isSymLink())
            << refusal.toStdString();
    }
    EXPECT_EQ(testing::snapshot(dir.path()), before);
    EXPECT_TRUE(testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Standings, FileKindOfPath, ::testing::ValuesIn(testing::kAllStandings),
                         testing::StandingCaseName());

TEST(FileKindOfPath, LinkToNothingIsMissingAndLoopIsRefused)
{
    QTemporaryDir dir;
    const QString dangling = dir.filePath(QStringLiteral("dangling"));
    const QString loop = dir.filePath(QStringLiteral("loop"));
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dangling).constData()), 0);
    ASSERT_EQ(::symlink("loop", QFile::encodeName(loop).constData()), 0);
    EXPECT_EQ(fileKind(dangling), FileKind::Missing);
    EXPECT_TRUE(notRegularFileRefusal(dangling).isEmpty());
    EXPECT_EQ(fileKind(loop), FileKind::Unknown);
    EXPECT_FALSE(notRegularFileRefusal(loop).isEmpty());
}

} // namespace
} // namespace platform
