/*
 * Pins down, byte for byte, how the settings file is built, parsed and stored, using fixed keys in
 * place of random ones. The first tests work on byte arrays alone: drawn keys go into a Scrambler,
 * settings become file bytes, and parsing gives them back or falls back to defaults when the bytes
 * are damaged. The SettingsOnDisk tests then run prepareStartup, readSettings and writeSettings,
 * in that order where a start is played through, against a temporary folder that stands in for the
 * data root. On Unix the same calls meet pipes, links, a size limit and foreign claims, where the
 * rule is that a failed write leaves what was there untouched.
 */
#include "shell/settings/settings_file.h"

#include "platform/file_kind.h"
#include "platform/platform_paths.h"
#include "platform/testing/file_kinds.h"
#include "shell/settings/settings_hold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include <algorithm>
#include <chrono>
#include <future>
#include <utility>
#include <vector>

namespace {

using Header = std::array<char, shell::HeaderFieldCount>;

// Fields not listed stay zero, and one code too many makes at() throw instead of writing past the
// array. Codes above 127 keep their byte value through the cast, so 200 is stored as the byte C8.
Header header(std::initializer_list<int> codes)
{
    Header h{};
    int i = 0;
    for (int code : codes)
        h.at(i++) = static_cast<char>(code);
    return h;
}

// Hands out numbers that drawKeys turns into the given keys, in order.
class FixedKeys : public shell::RandomSource {
public:
    // The list must not be empty, because next() takes the position modulo its size. It starts
    // over after the last key.
    explicit FixedKeys(std::vector<int> keys) : keys_(std::move(keys)) {}
    // Inverts the draw, which maps a number r to 31 plus the whole part of 225 * r. Key 40 gives
    // 9.5 / 225, and 225 times that is 9.5 again, so 31 + 9 = 40. The added half keeps rounding
    // errors from tipping the result into a neighbouring key.
    double next() override { return (keys_.at(next_++ % keys_.size()) - 31 + 0.5) / 225.0; }

private:
    std::vector<int> keys_;
    size_t next_ = 0;
};

// Returns the given numbers unchanged, for testing the draw itself. Unlike FixedKeys it does not
// start over: a draw beyond the list throws from at().
class ValueSequence : public shell::RandomSource {
public:
    explicit ValueSequence(std::vector<double> values) : values_(std::move(values)) {}
    double next() override { return values_.at(next_++); }

private:
    std::vector<double> values_;
    size_t next_ = 0;
};

// Gives a scrambler in the state a start leaves it in, going through the real drawKeys rather than
// setting the fields, so that tests build on the same path as the program. Keys must lie in 31 to
// 255.
shell::Scrambler scramblerWithKeys(int k1, int k2, int k3, int k4)
{
    shell::Scrambler s;
    FixedKeys keys({k1, k2, k3, k4});
    shell::drawKeys(s, keys);
    return s;
}

// Under keys 40, 60, 90: "Brovek" -> "5Wd;FS" bits 001011, "817350" -> "06H\x19.6" bits 011110.
const QByteArray kNameLines = QByteArrayLiteral("5Wd;FS\r\n001011\r\n");
// Has no closing CR LF, because that is where the two kinds of file differ: a new file ends with
// one and a rewritten file does not. As an example of the bits, "1" is 49, and with key 60 that
// makes 109, stored as 54 ("6") with remainder 1.
const QByteArray kPasswordText = QByteArrayLiteral("06H\x19.6\r\n011110");

// Both ends of the range and the drawing order are covered: 0.0 gives 31, 0.5 gives 31 + 112 =
// 143, 0.999999 gives 31 + 224 = 255 and 0.2 gives 31 + 45 = 76. Four different results would
// expose keys stored in the wrong fields.
TEST(SettingsKeys, DrawnInOrderAcrossTheWholeRange)
{
    shell::Scrambler s;
    ValueSequence values({0.0, 0.5, 0.999999, 0.2});
    shell::drawKeys(s, values);
    EXPECT_EQ(s.rgb1, 31);
    EXPECT_EQ(s.rgb2, 143);
    EXPECT_EQ(s.rgb3, 255);
    EXPECT_EQ(s.rgb4, 76);
}

TEST(SettingsBytes, NewFileIsExactAndEndsWithLineEnd)
{
    shell::Scrambler s = scramblerWithKeys(40, 60, 90, 200);
    // The first line is seven option fields followed by the four keys as raw bytes: 28, 3C, 5A and
    // C8 in hex are 40, 60, 90 and 200. The fourth key scrambles no character, so it shows up here
    // and nowhere else in the file.
    const QByteArray expected = QByteArray("\x02\x02\x02\x02\x01\x02\x02\x28\x3c\x5a\xc8\r\n") +
                                kNameLines + kPasswordText + "\r\n";
    EXPECT_EQ(shell::newFileBytes(s).toHex(' '), expected.toHex(' '));
}

TEST(SettingsBytes, RewrittenFileCarriesThisStartsKeysAndNoFinalLineEnd)
{
    shell::Scrambler s = scramblerWithKeys(40, 60, 90, 200);
    shell::Settings settings;
    // The last four fields, 50 to 53, stand for keys read from an older file. They must not reach
    // the output, since the text below the header is scrambled with the keys of s.
    settings.SettingsHeader = header({1, 2, 2, 1, 2, 3, 7, 50, 51, 52, 53});
    settings.UserName = shell::kDefaultUserName;
    settings.Password = shell::kDefaultPassword;
    const QByteArray expected =
        QByteArray("\x01\x02\x02\x01\x02\x03\x07\x28\x3c\x5a\xc8\r\n") + kNameLines + kPasswordText;
    EXPECT_EQ(shell::rewrittenFileBytes(settings, s).toHex(' '), expected.toHex(' '));
}

// One user name and password pair for the round trip. Both are raw bytes, not text in some
// encoding, so any byte value may occur.
struct Credentials {
    const char* name;
    QByteArray userName;
    QByteArray password;
};

// Lets GoogleTest show a failing case by its name instead of dumping the bytes of the structure.
void PrintTo(const Credentials& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsRoundTrip : public testing::TestWithParam<Credentials> {};

// Writer and reader start with different keys, so the text can come back only if parsing takes the
// keys from the file's header. The reader keeps them in LastNumb1 to LastNumb4, and its own drawn
// keys stay out of the decoding.
TEST_P(SettingsRoundTrip, ReadingARewrittenFileGivesTheSameSettings)
{
    shell::Settings written;
    // The four keys of 31 given here are replaced on writing, which is why the header read back
    // ends in 255, 31, 128, 77.
    written.SettingsHeader = header({1, 2, 9, 1, 2, 4, 0, 31, 31, 31, 31});
    written.UserName = GetParam().userName;
    written.Password = GetParam().password;
    shell::Scrambler writer = scramblerWithKeys(255, 31, 128, 77);
    const QByteArray bytes = shell::rewrittenFileBytes(written, writer);

    shell::Scrambler reader = scramblerWithKeys(33, 34, 35, 36);
    const shell::Settings read = shell::parseSettings(bytes, reader);
    EXPECT_EQ(read.SettingsHeader, header({1, 2, 9, 1, 2, 4, 0, 255, 31, 128, 77}));
    EXPECT_EQ(read.UserName.toHex(), written.UserName.toHex());
    EXPECT_EQ(read.Password.toHex(), written.Password.toHex());
    EXPECT_EQ(reader.LastNumb1, 255);
    EXPECT_EQ(reader.LastNumb2, 31);
    EXPECT_EQ(reader.LastNumb3, 128);
    EXPECT_EQ(reader.LastNumb4, 77);
}

// Byte 26 halves to 13 (CR) and byte 20 to 10 (LF), so lines may be split only at the pair CR LF.
// The second password literal is in two pieces because a hex escape would otherwise swallow the
// letters "abc" after it. The last case also shows that an empty password is kept as it is, unlike
// an empty name, which brings back the defaults.
INSTANTIATE_TEST_SUITE_P(
    Credentials, SettingsRoundTrip,
    testing::Values(
        Credentials{"Defaults", shell::kDefaultUserName, shell::kDefaultPassword},
        // Bytes 26 and 20 in fourth place scramble to a lone CR and a lone LF, which stay in
        // their line; the name's last byte scrambles to a CR right before the line end.
        Credentials{"LoneLineBreakBytesStayInTheLine", QByteArray("abc\x1a"),
                    QByteArray("abc\x14"
                               "abc\x1a")},
        Credentials{"HighBytesAndEmptyPassword", QByteArray("\xc1\xff\x80\xfe"), QByteArray()}),
    [](const testing::TestParamInfo<Credentials>& info) { return info.param.name; });

// Cuts a file at each possible length, including zero and its full size. Header fields are
// recovered one by one, while name and password are kept together or both replaced by the
// defaults.
TEST(SettingsDamage, EveryTruncationReadsWithoutCrashAndFallsBackToDefaults)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        std::vector<qsizetype> lengthsKeepingCredentials;
    };
    shell::Settings custom;
    // Each of the seven option fields differs from its default, so a field taken from the wrong
    // source is noticed.
    custom.SettingsHeader = header({1, 1, 1, 1, 2, 3, 5, 0, 0, 0, 0});
    custom.UserName = "Operator7";
    custom.Password = "pa55word";
    shell::Scrambler writer = scramblerWithKeys(40, 60, 90, 200);
    const QByteArray rewritten = shell::rewrittenFileBytes(custom, writer);
    const QByteArray created = shell::newFileBytes(writer);
    const Row rows[] = {
        {"Rewritten", rewritten, {rewritten.size()}},
        // Cut just before its final CR LF, a new file is still whole.
        {"New", created, {created.size() - 2, created.size()}},
    };
    for (const Row& row : rows) {
        for (qsizetype length = 0; length <= row.bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << row.name << " cut to " << length);
            shell::Scrambler reader = scramblerWithKeys(33, 34, 35, 36);
            const shell::Settings read = shell::parseSettings(row.bytes.left(length), reader);

            // The reader's own keys must survive parsing for this to hold, as the default header
            // carries them. Cut to 9 bytes, the file supplies the options and the keys 40 and 60,
            // and the defaults fill in 35 and 36.
            Header expected = shell::defaultHeader(reader);
            for (qsizetype i = 0; i < std::min<qsizetype>(length, expected.size()); ++i)
                expected.at(i) = row.bytes.at(i);
            EXPECT_EQ(read.SettingsHeader, expected);
            // The decoding key follows the header, whether it came from the file or from the
            // defaults: 40 once at least 8 bytes are there, 33 before that. The cast avoids a
            // negative value where char is signed.
            EXPECT_EQ(reader.LastNumb1, static_cast<unsigned char>(expected.at(7)));

            const bool whole = std::find(row.lengthsKeepingCredentials.begin(),
                                         row.lengthsKeepingCredentials.end(),
                                         length) != row.lengthsKeepingCredentials.end();
            // A new file holds the default credentials itself, so the expected name and password
            // are the same whether it is whole or cut.
            const bool isNew = row.bytes == created;
            EXPECT_EQ(read.UserName,
                      whole && !isNew ? custom.UserName : QByteArray(shell::kDefaultUserName));
            EXPECT_EQ(read.Password,
                      whole && !isNew ? custom.Password : QByteArray(shell::kDefaultPassword));
        }
    }
}

// Shows what one damaged line costs. A bad name or password line loses both credentials but leaves
// the header as read, and a short header loses its missing fields and the credentials with them.
TEST(SettingsDamage, DamagedLinesReadAsDocumented)
{
    // Lines 2 to 5 of a file holding "Operator7" and "pa55word" under keys 40, 60, 90.
    shell::Scrambler writer = scramblerWithKeys(40, 60, 90, 200);
    writer.word1 = "Operator7";
    // The coder leaves the remainder bits in Ostatky as a side effect, so it has to run in a
    // statement of its own before the bits are used.
    const QByteArray name = writer.coder();
    const QByteArray nameLines = name + "\r\n" + writer.Ostatky + "\r\n";
    writer.word1 = "pa55word";
    const QByteArray password = writer.coder();
    // Copied because the next call of coder() would overwrite the bits.
    const QByteArray passwordBits = writer.Ostatky;
    const QByteArray passwordLines = password + "\r\n" + passwordBits;

    const QByteArray goodHeader("\x01\x02\x01\x02\x01\x04\x02\x28\x3c\x5a\xc8", 11);
    const Header goodFields = header({1, 2, 1, 2, 1, 4, 2, 40, 60, 90, 200});
    struct Row {
        const char* name;
        QByteArray bytes;
        Header header; // the keys of the reading start are 33, 34, 35, 36
        bool defaultCredentials;
    };
    // With keys missing from the header, decoding would still yield plausible text: "O" is stored
    // as 59 with bit 1, and key 33 would turn that into 2 * 59 + 1 - 33 = 86, "V". Defaults are
    // expected instead. In the row below zero, byte 0 with bit 0 under key 40 gives -40. The
    // surplus bit in the remainder row belongs to the password, yet the intact name is dropped
    // too.
    const Row rows[] = {
        {"EmptyFile", "", header({2, 2, 2, 2, 1, 2, 2, 33, 34, 35, 36}), true},
        {"LongFirstLineIsCutAfterTheHeader",
         goodHeader + "extra\x01\r" + "\r\n" + nameLines + passwordLines, goodFields, false},
        {"ShortFirstLineLosesTheKeys", QByteArray("\x01\x01\r\n") + nameLines + passwordLines,
         header({1, 1, 2, 2, 1, 2, 2, 33, 34, 35, 36}), true},
        {"HeaderWithoutThirdKey", goodHeader.left(9) + "\r\n" + nameLines + passwordLines,
         header({1, 2, 1, 2, 1, 4, 2, 40, 60, 35, 36}), true},
        {"NameDecodesBelowZero",
         goodHeader + "\r\n" + QByteArray("\x00", 1) + "\r\n0\r\n" + passwordLines, goodFields,
         true},
        {"EmptyStoredName", goodHeader + "\r\n\r\n\r\n" + passwordLines, goodFields, true},
        {"RemainderLongerThanText", goodHeader + "\r\n" + nameLines + passwordLines + "0",
         goodFields, true},
        {"TextLinesWithoutRemainders", goodHeader + "\r\n" + name + "\r\n" + password + "\r\n",
         goodFields, true},
        {"LinesAfterTheFifthAreIgnored",
         goodHeader + "\r\n" + nameLines + passwordLines + "\r\nmore\r\n", goodFields, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        shell::Scrambler reader = scramblerWithKeys(33, 34, 35, 36);
        const shell::Settings read = shell::parseSettings(row.bytes, reader);
        EXPECT_EQ(read.SettingsHeader, row.header);
        EXPECT_EQ(read.UserName,
                  row.defaultCredentials ? QByteArray(shell::kDefaultUserName) : "Operator7");
        EXPECT_EQ(read.Password,
                  row.defaultCredentials ? QByteArray(shell::kDefaultPassword) : "pa55word");
    }
}

// Gives each test an empty data root of its own, in which the C drive is the folder drive_c. Tests
// that loop over rows share that one root and must clear the drive themselves.
class SettingsOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        // Checked first, because a failed temporary folder has no usable path to redirect to.
        // GoogleTest then skips the test body but still calls TearDown.
        ASSERT_TRUE(root_.isValid());
        platform::setDataRootOverride(root_.path());
    }
    // The override is set outside the fixture and would outlive it, leaving later tests with paths
    // in a folder that root_ has already deleted.
    void TearDown() override { platform::setDataRootOverride(QString()); }

    QString onDriveC(const QString& relative) const
    {
        return root_.path() + QStringLiteral("/drive_c/") + relative;
    }

    // Creates missing parent folders and overwrites an existing file. A failed ASSERT leaves this
    // function only, and the calling test goes on with its failure recorded.
    static void put(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(platform::makeParentFolders(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The marker tells a file that cannot be opened, such as a missing one or a folder, from one
    // that is empty.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString firstLayoutFile() const { return onDriveC("windows/system/prjsys.txt"); }
    QString secondLayoutFile() const { return onDriveC("winnt/system32/prjsys.txt"); }

    QTemporaryDir root_;
};

TEST_F(SettingsOnDisk, PathsFollowTheLayout)
{
    EXPECT_EQ(shell::settingsFilePath(1), firstLayoutFile());
    EXPECT_EQ(shell::settingsFilePath(2), secondLayoutFile());
}

// The presence of win.ini selects the layout: 1 with it, 2 without. In layout 2 start-up writes
// nothing, even when a file lies at the first layout's path.
TEST_F(SettingsOnDisk, StartupCreatesTheFileOnlyInTheFirstLayoutWhenMissing)
{
    struct Row {
        const char* name;
        bool winIni;
        QByteArray existing; // empty: no settings file before the start
        int syst;
        bool expectCreated;
    };
    const Row rows[] = {
        {"NoWinIniWritesNothing", false, "", 2, false},
        {"NoWinIniLeavesAFileAlone", false, "old", 2, false},
        {"MissingFileIsCreated", true, "", 1, true},
        {"ExistingFileIsKept", true, "old", 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes what the previous row left, since a leftover win.ini or settings file would
        // change the outcome of this one.
        QDir(onDriveC("")).removeRecursively();
        if (row.winIni)
            put(onDriveC("windows/win.ini"), "[windows]\r\n");
        if (!row.existing.isEmpty())
            put(firstLayoutFile(), row.existing);

        shell::Scrambler s;
        FixedKeys keys({40, 60, 90, 200});
        EXPECT_EQ(shell::prepareStartup(s, keys), row.syst);
        // The fourth key is the last one drawn, so this shows that the keys are drawn in each
        // case, including those that write no file.
        EXPECT_EQ(s.rgb4, 200);

        // A separate scrambler with the same keys builds the expected bytes, so they do not depend
        // on what start-up did to s.
        shell::Scrambler expectedKeys = scramblerWithKeys(40, 60, 90, 200);
        const QByteArray expected = row.expectCreated        ? shell::newFileBytes(expectedKeys)
                                    : row.existing.isEmpty() ? QByteArray("<missing>")
                                                             : row.existing;
        EXPECT_EQ(contents(firstLayoutFile()), expected);
        EXPECT_FALSE(QFile::exists(secondLayoutFile()));
    }
}

// Start-up leaves this layout's file to readSettings, which creates it and then returns the
// settings in it.
TEST_F(SettingsOnDisk, SecondLayoutCreatesItsFileAtFirstReadingAndWritesThere)
{
    shell::Scrambler s;
    FixedKeys keys({40, 60, 90, 200});
    ASSERT_EQ(shell::prepareStartup(s, keys), 2);

    shell::Settings settings = shell::readSettings(2, s);
    EXPECT_EQ(contents(secondLayoutFile()), shell::newFileBytes(s));
    EXPECT_EQ(settings.SettingsHeader, header({2, 2, 2, 2, 1, 2, 2, 40, 60, 90, 200}));
    EXPECT_EQ(settings.UserName, QByteArray(shell::kDefaultUserName));
    EXPECT_EQ(settings.Password, QByteArray(shell::kDefaultPassword));
    EXPECT_EQ(s.LastNumb3, 90);

    settings.SettingsHeader[shell::ComField] = 3;
    ASSERT_TRUE(shell::writeSettings(2, settings, s));
    // Keys other than the file's, as a later start would draw them; the changed field must still
    // be read back.
    shell::Scrambler next = scramblerWithKeys(31, 32, 33, 34);
    EXPECT_EQ(shell::readSettings(2, next).code(shell::ComField), 3);
    EXPECT_FALSE(QFile::exists(firstLayoutFile()));
}

// Follows one file through two starts. The second start decodes with the stored keys 40, 60, 90
// and writes with its own 250, 251, 252, so the keys change with each rewrite while the settings
// stay.
TEST_F(SettingsOnDisk, ReadWriteAcrossStartsKeepsSettingsUnderNewKeys)
{
    put(onDriveC("windows/win.ini"), "");
    shell::Scrambler first;
    FixedKeys firstKeys({40, 60, 90, 200});
    ASSERT_EQ(shell::prepareStartup(first, firstKeys), 1);
    shell::Settings settings = shell::readSettings(1, first);
    settings.SettingsHeader[shell::CLRCheckField] = 1;
    ASSERT_TRUE(shell::writeSettings(1, settings, first));

    shell::Scrambler second;
    FixedKeys secondKeys({250, 251, 252, 253});
    ASSERT_EQ(shell::prepareStartup(second, secondKeys), 1);
    const shell::Settings reread = shell::readSettings(1, second);
    EXPECT_EQ(second.LastNumb1, 40);
    ASSERT_TRUE(shell::writeSettings(1, reread, second));

    const QByteArray bytes = contents(firstLayoutFile());
    EXPECT_EQ(bytes, shell::rewrittenFileBytes(reread, second));
    // The file began with a final line end from its creation, so its absence shows that the
    // rewrite replaced the whole content.
    EXPECT_FALSE(bytes.endsWith('\n'));
    // Hidden files are listed too, so that a temporary file left behind by the rewrite would be
    // found.
    EXPECT_EQ(QDir(onDriveC("windows/system")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("prjsys.txt")});

    shell::Scrambler third = scramblerWithKeys(31, 31, 31, 31);
    const shell::Settings last = shell::readSettings(1, third);
    EXPECT_EQ(last.SettingsHeader, header({2, 2, 2, 1, 1, 2, 2, 250, 251, 252, 253}));
    EXPECT_EQ(last.UserName, QByteArray(shell::kDefaultUserName));
    EXPECT_EQ(last.Password, QByteArray(shell::kDefaultPassword));
}

// Reading has to work even where the file can be neither opened nor created, since the program
// needs settings to go on. The writers report the failure as false.
TEST_F(SettingsOnDisk, FailedWritesReportFalseAndReadingStillGivesDefaults)
{
    struct Row {
        const char* name;
        QString blocker; // a file or folder that stands where the writer needs room
        bool blockerIsFolder;
        int syst;
    };
    const Row rows[] = {
        {"FolderOfTheFileIsAFile", onDriveC("winnt/system32"), false, 2},
        {"FileIsAFolder", onDriveC("windows/system/prjsys.txt"), true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(onDriveC("")).removeRecursively();
        // A folder as blocker is given a file inside, so that it is not empty and its loss would
        // show in the final check.
        if (row.blockerIsFolder)
            put(row.blocker + "/keep.txt", "kept");
        else
            put(row.blocker, "kept");

        shell::Scrambler s = scramblerWithKeys(40, 60, 90, 200);
        shell::Settings settings = shell::readSettings(row.syst, s);
        EXPECT_EQ(settings.SettingsHeader, shell::defaultHeader(s));
        EXPECT_EQ(settings.UserName, QByteArray(shell::kDefaultUserName));
        EXPECT_FALSE(shell::createDefaultSettingsFile(row.syst, s));
        EXPECT_FALSE(shell::writeSettings(row.syst, settings, s));
        EXPECT_EQ(contents(row.blockerIsFolder ? row.blocker + "/keep.txt" : row.blocker),
                  QByteArray("kept"));
    }
}

// Only the folder is made read-only, not the file, so a write straight into the old file would
// still succeed. The expected failure therefore shows that the new content goes to a separate file
// first.
TEST_F(SettingsOnDisk, FailedRewriteKeepsTheOldFile)
{
    const QString folder = onDriveC("windows/system");
    shell::Scrambler s = scramblerWithKeys(40, 60, 90, 200);
    const QByteArray old = shell::newFileBytes(s);
    put(firstLayoutFile(), old);
    const auto permissions = QFile::permissions(folder);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(folder + QStringLiteral("/probe"));
    // Permission bits do not stop some users, root among them, so the test tries a write instead
    // of asking who is running. The permissions are put back before skipping, because the skip
    // leaves the test at once.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder, permissions);
        GTEST_SKIP() << "this user writes into read-only folders; the cases above still run";
    }

    shell::Settings settings = shell::readSettings(1, s);
    settings.SettingsHeader[shell::DataCheckField] = 1;
    EXPECT_FALSE(shell::writeSettings(1, settings, s));
    // Restored before the checks, as the temporary folder could not be emptied otherwise.
    QFile::setPermissions(folder, permissions);
    EXPECT_EQ(contents(firstLayoutFile()), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("prjsys.txt")});
}

#ifdef Q_OS_UNIX
// A pipe where the settings file should be, as it is or behind a link: opening it for reading
// would wait for a writer that never comes, before the first window. Start-up and the main
// window's load treat it as a file that cannot be opened, and no write replaces it.
TEST_F(SettingsOnDisk, PipeInPlaceOfTheFileIsNeverOpenedNorReplaced)
{
    struct Row {
        const char* name;
        bool throughLink;
    };
    for (const Row row : {Row{"Pipe", false}, Row{"LinkToAPipe", true}}) {
        SCOPED_TRACE(row.name);
        QDir(onDriveC("")).removeRecursively();
        put(onDriveC("windows/win.ini"), "");
        ASSERT_TRUE(QDir().mkpath(onDriveC("windows/system")));
        const QString pipe = row.throughLink ? onDriveC("pipe") : firstLayoutFile();
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (row.throughLink) {
            ASSERT_TRUE(QFile::link(pipe, firstLayoutFile()));
        }

        struct Outcome {
            int syst;
            shell::Settings settings;
            bool written;
        };
        shell::Scrambler s;
        FixedKeys keys({40, 60, 90, 200});
        // Runs on another thread so that this one can watch for a hang. The lambda uses s and keys
        // by reference, which is sound because both are declared before run and so outlive it.
        auto run = std::async(std::launch::async, [&] {
            const int syst = shell::prepareStartup(s, keys);
            shell::Settings settings = shell::readSettings(syst, s);
            return Outcome{syst, settings, shell::writeSettings(syst, settings, s)};
        });
        // A reader stuck in open is let go by a writer that opens and closes at once.
        bool blocked = false;
        // Repeated rather than done once, because after the first release a later call may open
        // the pipe again and hang there.
        while (run.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            blocked = true;
            // Without O_NONBLOCK this open would itself wait for a reader. With it, the call fails
            // at once when nobody is reading, and fd is then negative.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        const Outcome out = run.get();
        EXPECT_FALSE(blocked) << "the pipe was opened for reading";
        EXPECT_EQ(out.syst, 1);
        // These are the defaults with the keys of this start, as no header could be read.
        EXPECT_EQ(out.settings.SettingsHeader, header({2, 2, 2, 2, 1, 2, 2, 40, 60, 90, 200}));
        EXPECT_EQ(out.settings.UserName, QByteArray(shell::kDefaultUserName));
        EXPECT_FALSE(out.written);
        const QFileInfo left(firstLayoutFile());
        EXPECT_EQ(left.isSymLink(), row.throughLink);
        // exists() follows links, so for the link case this also shows that the pipe behind it is
        // still there.
        EXPECT_TRUE(left.exists() && !left.isFile()) << "the pipe was replaced";
    }
}

// A disk that fills up in the middle of a rewrite. The file size limit makes the write fail
// for every user, root included, which a read-only folder does not.
TEST_F(SettingsOnDisk, RewriteOnAFullDiskKeepsTheOldFile)
{
    const QString folder = onDriveC("windows/system");
    shell::Scrambler s = scramblerWithKeys(40, 60, 90, 200);
    const QByteArray old = shell::newFileBytes(s);
    put(firstLayoutFile(), old);
    shell::Settings settings = shell::readSettings(1, s);
    settings.SettingsHeader[shell::DataCheckField] = 1;

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default the signal for exceeding the limit ends the process. When it is ignored, the
    // write fails with an error instead, which is what the test needs.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Eight bytes is less than the 11-byte header, so the rewrite cannot complete. Only the soft
    // limit is lowered, which allows the process to raise it again afterwards.
    tiny.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool written = shell::writeSettings(1, settings, s);
    // The limit applies to the whole process, so it is lifted before the checks, whose own output
    // might go to a file. The signal handler comes back after that, when an oversized write can no
    // longer raise the signal.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(contents(firstLayoutFile()), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("prjsys.txt")});
}

// A claim as the program writes one, by a process that no longer runs on this machine.
QByteArray deadHoldersClaim()
{
    // The lines are process number, program and host. The host has to be this machine, because
    // QLockFile can tell whether a process still runs only on its own host.
    return "4194303\nvendril\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

// The settings file as every kind of thing its name can lead to: a regular file (damaged or
// not, also behind a link) is read and rewritten; anything else is refused, never opened,
// replaced or removed, and said so.
class SettingsFileKind : public SettingsOnDisk,
                         public testing::WithParamInterface<platform::testing::Standing> {};

TEST_P(SettingsFileKind, IsRewrittenOrLeftAlone)
{
    const auto standing = GetParam();
    // Selects layout 1, so that start-up looks at the path where the thing under test stands.
    put(onDriveC("windows/win.ini"), "");
    ASSERT_TRUE(QDir().mkpath(onDriveC("windows/system")));
    shell::Scrambler fileKeys = scramblerWithKeys(40, 60, 90, 200);
    ASSERT_TRUE(platform::testing::make(standing, firstLayoutFile(), shell::newFileBytes(fileKeys),
                                        "\x01"));
    // Taken after the set-up and before the program's calls, so a difference later can come only
    // from them.
    const std::string before = platform::testing::snapshot(root_.path());

    shell::Scrambler s;
    // Differ from the keys 40, 60, 90, 200 in the file, as they would at a new start.
    FixedKeys keys({41, 61, 91, 201});
    bool blocked = false;
    const bool written = platform::testing::runReleasingPipes(
        firstLayoutFile(),
        [&] {
            const int syst = shell::prepareStartup(s, keys);
            shell::Settings settings = shell::readSettings(syst, s);
            settings.SettingsHeader[shell::DataCheckField] = 1;
            return shell::writeSettings(syst, settings, s);
        },
        &blocked);
    EXPECT_FALSE(blocked);

    const QString refusal = shell::settingsFileRefusal(1);
    if (platform::testing::isRefused(standing)) {
        EXPECT_FALSE(written);
        EXPECT_TRUE(refusal.contains(firstLayoutFile())) << refusal.toStdString();
        EXPECT_EQ(platform::testing::snapshot(root_.path()), before);
    } else {
        EXPECT_TRUE(written);
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        EXPECT_EQ(platform::fileKind(firstLayoutFile()), platform::FileKind::Regular);
        // Needs no drawn keys: the header is stored unscrambled, and the file brings its own keys
        // for the rest.
        shell::Scrambler reader;
        EXPECT_EQ(
            shell::parseSettings(contents(firstLayoutFile()), reader).code(shell::DataCheckField),
            1);
    }
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Standings, SettingsFileKind,
                         testing::ValuesIn(platform::testing::kAllStandings),
                         platform::testing::StandingCaseName());

// The claim beside the settings file ("prjsys.txt.lock") as every kind of thing: nothing or a
// regular file holding a claim left by a holder that died is taken, one that cannot be read as
// a claim is taken for another's and left; anything else is refused without being read (a pipe
// would wait for a writer) or removed, and the refusal names it.
class SettingsHoldKind : public SettingsOnDisk,
                         public testing::WithParamInterface<platform::testing::Standing> {};

TEST_P(SettingsHoldKind, IsTakenOrLeftAlone)
{
    const auto standing = GetParam();
    put(onDriveC("windows/win.ini"), "");
    // Spelled out here instead of being asked from the code under test, so a change of the claim's
    // name is noticed.
    const QString claim = firstLayoutFile() + QStringLiteral(".lock");
    ASSERT_TRUE(QDir().mkpath(onDriveC("windows/system")));
    ASSERT_TRUE(platform::testing::make(standing, claim, deadHoldersClaim()));
    const std::string before = platform::testing::snapshot(root_.path());

    // Constructing the hold touches nothing on disk; the claim is first looked at in take().
    shell::SettingsHold hold(1);
    bool blocked = false;
    // With a wait of zero a claim held by another is reported at once, so a delay can only come
    // from opening a pipe.
    const bool taken = platform::testing::runReleasingPipes(
        claim, [&] { return hold.take(std::chrono::milliseconds(0)); }, &blocked);
    EXPECT_FALSE(blocked);

    const QString refusal = shell::settingsFileRefusal(1);
    const bool refused = platform::testing::isRefused(standing);
    // A damaged claim is the middle case: it is a regular file and so not refused, but its holder
    // cannot be read, so it counts as held and take() fails.
    EXPECT_EQ(taken, !refused && standing != platform::testing::Standing::Damaged);
    EXPECT_EQ(refusal.contains(claim), refused) << refusal.toStdString();
    // Compared only on failure, because a successful take() writes its own claim into the folder
    // and hold keeps it there until the test ends.
    if (!taken) {
        EXPECT_EQ(platform::testing::snapshot(root_.path()), before);
    }
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Standings, SettingsHoldKind,
                         testing::ValuesIn(platform::testing::kAllStandings),
                         platform::testing::StandingCaseName());
#endif

} // namespace
