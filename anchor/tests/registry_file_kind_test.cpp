// The registry file as every kind of thing its name can lead to: nothing or a regular file
// (also behind a link) is read and replaced, a damaged one read as an error; anything else is
// refused both ways, never opened (a pipe would block the read), replaced or removed.
#include "platform/testing/file_kinds.h"
#include "tenbrace/registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tenbrace::registry {
namespace {

using platform::testing::Standing;

Registry sampleRegistry()
{
    Registry registry;
    registry.setValue(QStringLiteral("Tenbrace.Anchorel\\CLSID"), QString(),
                      QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    return registry;
}

class RegistryFileKind : public ::testing::TestWithParam<Standing> {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("registry.reg"));
};

TEST_P(RegistryFileKind, IsReadAndReplacedOrRefusedUntouched)
{
    const Standing standing = GetParam();
    ASSERT_TRUE(platform::testing::make(standing, path, sampleRegistry().serialize().toUtf8(),
                                        "no registry at all\n"));
    const std::string before = platform::testing::snapshot(dir.path());

    QString loadError;
    QString saveError;
    bool blocked = false;
    const auto loaded = platform::testing::runReleasingPipes(
        path, [&] { return loadRegistry(path, &loadError); }, &blocked);
    EXPECT_FALSE(blocked);
    const bool saved = saveRegistry(sampleRegistry(), path, &saveError);

    if (platform::testing::isRefused(standing)) {
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(saved);
        for (const QString& error : {loadError, saveError})
            EXPECT_TRUE(error.contains(path) && error.contains(QLatin1String("not a regular file")))
                << error.toStdString();
        EXPECT_EQ(platform::testing::snapshot(dir.path()), before);
    } else {
        EXPECT_EQ(loaded.has_value(), standing != Standing::Damaged) << loadError.toStdString();
        EXPECT_TRUE(saved) << saveError.toStdString();
        QString error;
        const auto again = loadRegistry(path, &error);
        ASSERT_TRUE(again) << error.toStdString();
        EXPECT_EQ(clsidForProgId(*again, QStringLiteral("Tenbrace.Anchorel")),
                  QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    }
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Standings, RegistryFileKind,
                         ::testing::ValuesIn(platform::testing::kAllStandings),
                         platform::testing::StandingCaseName());

} // namespace
} // namespace tenbrace::registry
