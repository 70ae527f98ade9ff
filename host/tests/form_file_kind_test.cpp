// A form file as every kind of thing its name can lead to: nothing or a regular file (also
// behind a link) is read and saved; anything else is refused both ways, never opened (a pipe
// would block the read), replaced or removed.
#include "host/form_file_io.h"
#include "platform/testing/file_kinds.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace host {
namespace {

using platform::testing::Standing;

const QByteArray kSaved = "VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\n";

class FormFileKind : public ::testing::TestWithParam<Standing> {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("form.frm"));
};

TEST_P(FormFileKind, IsReadAndSavedOrRefusedUntouched)
{
    const Standing standing = GetParam();
    ASSERT_TRUE(platform::testing::make(standing, path, "VERSION 5.00\r\n"));
    const std::string before = platform::testing::snapshot(dir.path());

    QString readError;
    QString saveError;
    bool blocked = false;
    const auto read = platform::testing::runReleasingPipes(
        path, [&] { return readFormBytes(path, &readError); }, &blocked);
    EXPECT_FALSE(blocked);
    const bool saved = replaceFormFile(path, kSaved, &saveError);

    if (platform::testing::isRefused(standing)) {
        EXPECT_FALSE(read);
        EXPECT_FALSE(saved);
        for (const QString& error : {readError, saveError})
            EXPECT_TRUE(error.contains(path) && error.contains(QLatin1String("not a regular file")))
                << error.toStdString();
        EXPECT_EQ(platform::testing::snapshot(dir.path()), before);
    } else {
        EXPECT_EQ(read.has_value(), standing != Standing::Missing) << readError.toStdString();
        EXPECT_TRUE(saved) << saveError.toStdString();
        QString error;
        EXPECT_EQ(readFormBytes(path, &error), kSaved) << error.toStdString();
    }
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Standings, FormFileKind,
                         ::testing::ValuesIn(platform::testing::kAllStandings),
                         platform::testing::StandingCaseName());

} // namespace
} // namespace host
