#include "ctl/exit_status.h"
#include "ctl/permissions_command.h"
#include "platform/platform_paths.h"
#include "platform/testing/file_kinds.h"
#include "shell/settings/login_check.h"
#include "shell/settings/settings_file.h"
#include "shell/settings/settings_hold.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace ctl {
namespace {

// Keys 41, 97, 153, 201: int(225 * r) + 31 for each value.
class FixedRandom final : public shell::RandomSource {
public:
    double next() override { return values_[i_++ % 4]; }

private:
    double values_[4] = {10.0 / 225, 66.0 / 225, 122.0 / 225, 170.0 / 225};
    int i_ = 0;
};

// Standard input as a test scripts it: a terminal or not, and the lines it holds. Records
// which lines were read hidden.
struct ScriptedInput {
    bool terminal = false;
    std::deque<QByteArray> lines;
    QList<bool> hidden;

    UserInput input()
    {
        return {terminal, [this](bool hide) -> std::optional<QByteArray> {
                    hidden << hide;
                    if (lines.empty())
                        return std::nullopt;
                    QByteArray line = lines.front();
                    lines.pop_front();
                    return line;
                }};
    }
};

struct Result {
    int status = -1;
    QString out;
    QString err;
};

class Permissions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataRoot.isValid());
        platform::setDataRootOverride(dataRoot.path());
    }
    void TearDown() override { platform::setDataRootOverride(QString()); }

    Result run(const QStringList& arguments, ScriptedInput& stdinput)
    {
        Result r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        FixedRandom random;
        r.status = runPermissions(arguments, stdinput.input(), random, out, err);
        out.flush();
        err.flush();
        return r;
    }
    Result runWithPassword(const QStringList& arguments, const QByteArray& password)
    {
        ScriptedInput in;
        in.lines = {password};
        return run(arguments + QStringList{"--password-stdin"}, in);
    }

    static QString path() { return shell::settingsFilePath(shell::settingsLayout()); }
    static QByteArray fileBytes()
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A file as the program leaves it, with every switch off and the given login.
    static void writeFile(const QByteArray& user = shell::kDefaultUserName,
                          const QByteArray& password = shell::kDefaultPassword)
    {
        shell::Scrambler scrambler;
        scrambler.rgb1 = 200;
        scrambler.rgb2 = 31;
        scrambler.rgb3 = 77;
        scrambler.rgb4 = 90;
        shell::Settings settings;
        settings.SettingsHeader = shell::defaultHeader(scrambler);
        settings.SettingsHeader[shell::ComField] = 3;
        settings.UserName = user;
        settings.Password = password;
        ASSERT_TRUE(shell::writeSettings(shell::settingsLayout(), settings, scrambler));
    }
    // What the settings panel's writer makes of `settings` under the keys FixedRandom draws.
    static QByteArray panelBytes(const shell::Settings& settings)
    {
        shell::Scrambler scrambler;
        FixedRandom random;
        shell::drawKeys(scrambler, random);
        return shell::rewrittenFileBytes(settings, scrambler);
    }
    static shell::Settings parsed(const QByteArray& bytes)
    {
        shell::Scrambler reader;
        return shell::parseSettings(bytes, reader);
    }

    QTemporaryDir dataRoot;
};

TEST_F(Permissions, SwitchingWritesTheFileAsThePanelDoes)
{
    writeFile();
    shell::Settings expected = parsed(fileBytes());
    expected.SettingsHeader[shell::DataCheckField] = 1;
    expected.SettingsHeader[shell::CLRCheckField] = 1;

    const Result r =
        runWithPassword({"--allow", "date,CLEAR", "--login", "Brovek"}, QByteArray("817350"));
    EXPECT_EQ(r.status, Done) << r.err.toStdString();
    EXPECT_EQ(fileBytes(), panelBytes(expected));
    EXPECT_TRUE(r.out.contains("date     on  «Изменение даты»")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("tariffs  off «Изменение Тарифов»")) << r.out.toStdString();

    expected.SettingsHeader[shell::DataCheckField] = 2;
    EXPECT_EQ(runWithPassword({"--deny", "date", "--login", "Brovek"}, "817350").status, Done);
    EXPECT_EQ(fileBytes(), panelBytes(expected));
    EXPECT_FALSE(QFile::exists(path() + ".lock"));
}

TEST_F(Permissions, AMissingFileIsWrittenAsTheProgramWouldFirstRewriteIt)
{
    shell::Scrambler defaults;
    shell::Settings expected = shell::parseSettings({}, defaults);
    expected.SettingsHeader[shell::ReadCheckField] = 1;
    const Result r =
        runWithPassword({"--allow", "tariffs", "--login", "Brovek"}, QByteArray("817350"));
    EXPECT_EQ(r.status, Done) << r.err.toStdString();
    // Untouched fields, the keys aside, are the defaults of a new file.
    const QByteArray bytes = fileBytes();
    EXPECT_EQ(bytes, panelBytes(parsed(bytes)));
    const shell::Settings got = parsed(bytes);
    for (int field = 0; field < shell::Key1Field; ++field)
        EXPECT_EQ(got.code(field), expected.code(field)) << field;
    EXPECT_EQ(got.UserName, "Brovek");
}

struct LoginCase {
    const char* name;
    const char* login;
    QByteArray password;
    int status;
};

void PrintTo(const LoginCase& c, std::ostream* os)
{
    *os << c.name;
}

class PermissionLogins : public Permissions, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(PermissionLogins, AreCheckedAsThePanelChecksThem)
{
    writeFile("Tech", "s3cret pass");
    const QByteArray before = fileBytes();
    const LoginCase& c = GetParam();
    const Result r = runWithPassword({"--allow", "date", "--login", c.login}, c.password);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    if (c.status == Done) {
        EXPECT_EQ(parsed(fileBytes()).code(shell::DataCheckField), 1);
    } else {
        EXPECT_EQ(fileBytes(), before);
        EXPECT_TRUE(r.err.contains("the login name or the password is wrong"));
        EXPECT_FALSE(r.err.contains("s3cret"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionLogins,
    ::testing::Values(LoginCase{"Right", "Tech", "s3cret pass", Done},
                      LoginCase{"WrongPassword", "Tech", "s3cret", NotPermitted},
                      LoginCase{"WrongName", "Brovek", "s3cret pass", NotPermitted},
                      LoginCase{"LetterCase", "tech", "s3cret pass", NotPermitted},
                      LoginCase{"TheDefaultsNoLonger", "Brovek", "817350", NotPermitted},
                      LoginCase{"Empty", "", "", NotPermitted}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Permissions, WithoutATerminalOrPasswordStdinNothingIsAskedOrWritten)
{
    writeFile();
    const QByteArray before = fileBytes();
    ScriptedInput in;
    in.lines = {"817350"};
    const Result r = run({"--allow", "date", "--login", "Brovek"}, in);
    EXPECT_EQ(r.status, BadInput);
    EXPECT_TRUE(r.err.contains("--password-stdin")) << r.err.toStdString();
    EXPECT_TRUE(in.hidden.isEmpty());
    EXPECT_EQ(fileBytes(), before);

    ScriptedInput noLogin;
    const Result r2 = run({"--allow", "date", "--password-stdin"}, noLogin);
    EXPECT_EQ(r2.status, BadInput);
    EXPECT_TRUE(r2.err.contains("--login NAME")) << r2.err.toStdString();
}

TEST_F(Permissions, OnATerminalTheLoginIsAskedAndThePasswordNotShown)
{
    writeFile();
    ScriptedInput in;
    in.terminal = true;
    in.lines = {"Brovek", "817350"};
    const Result r = run({"--allow", "clear"}, in);
    EXPECT_EQ(r.status, Done) << r.err.toStdString();
    EXPECT_EQ(in.hidden, (QList<bool>{false, true}));
    EXPECT_TRUE(r.err.contains("Login: ") && r.err.contains("Password: "));
    EXPECT_EQ(parsed(fileBytes()).code(shell::CLRCheckField), 1);
}

TEST_F(Permissions, ChangingTheLoginTakesTheCurrentOneFirst)
{
    writeFile();
    ScriptedInput in;
    in.lines = {"817350", "n3w pass"};
    const Result r =
        run({"--change-login", "--new-login", "Tech", "--login", "Brovek", "--password-stdin"}, in);
    ASSERT_EQ(r.status, Done) << r.err.toStdString();
    const shell::Settings got = parsed(fileBytes());
    EXPECT_EQ(got.UserName, "Tech");
    EXPECT_EQ(got.Password, "n3w pass");
    EXPECT_EQ(shell::checkLogin(got, "Tech", "n3w pass"), shell::LoginResult::Accepted);
    EXPECT_EQ(runWithPassword({"--allow", "date", "--login", "Brovek"}, "817350").status,
              NotPermitted);
    EXPECT_EQ(runWithPassword({"--allow", "date", "--login", "Tech"}, "n3w pass").status, Done);
}

TEST_F(Permissions, ANewLoginIsAskedTwiceOnATerminal)
{
    writeFile();
    const QByteArray before = fileBytes();
    ScriptedInput in;
    in.terminal = true;
    in.lines = {"Brovek", "817350", "Tech", "one", "other"};
    const Result r = run({"--change-login"}, in);
    EXPECT_EQ(r.status, BadInput);
    EXPECT_TRUE(r.err.contains("the two new passwords differ"));
    EXPECT_EQ(in.hidden, (QList<bool>{false, true, false, true, true}));
    EXPECT_EQ(fileBytes(), before);
}

struct BadNewLogin {
    const char* name;
    QString login;
    QByteArray password;
};

TEST_F(Permissions, NewCredentialsTheFileCannotHoldAreRefused)
{
    writeFile();
    const QByteArray before = fileBytes();
    const BadNewLogin cases[] = {
        {"Cyrillic", QStringLiteral("Техник"), "pass"},
        {"EmptyPassword", "Tech", ""},
        {"LineEndInside", "Tech", "a\x0d\x0a"},
        {"TooLong", QString(65, QLatin1Char('x')), "pass"},
    };
    for (const BadNewLogin& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInput in;
        in.lines = {"817350", c.password};
        const Result r =
            run({"--change-login", "--new-login", c.login, "--login", "Brovek", "--password-stdin"},
                in);
        EXPECT_EQ(r.status, BadInput);
        EXPECT_TRUE(r.err.contains("cannot be used")) << r.err.toStdString();
        EXPECT_EQ(fileBytes(), before);
    }
}

TEST_F(Permissions, WhileTheProgramHoldsTheFileNothingIsWritten)
{
    writeFile();
    const QByteArray before = fileBytes();
    shell::SettingsHold program(shell::settingsLayout());
    ASSERT_TRUE(program.take(std::chrono::milliseconds(0)));
    const Result r = runWithPassword({"--allow", "date", "--login", "Brovek"}, "817350");
    EXPECT_EQ(r.status, NotPermitted);
    EXPECT_TRUE(r.err.contains("Vendril holds the settings file")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString("process %1").arg(QCoreApplication::applicationPid())));
    EXPECT_EQ(fileBytes(), before);
}

// The settings file and its claim beside it as every kind of thing their names can lead to:
// nothing or a regular file (damaged or not, also behind a link) is written as the panel writes
// it; anything else is refused with exit status 1, never opened, replaced or removed.
struct SettingsKindCase {
    bool claim; // the kind stands at "prjsys.txt.lock" rather than at "prjsys.txt"
    platform::testing::Standing standing;
};

std::vector<SettingsKindCase> settingsKindCases()
{
    std::vector<SettingsKindCase> cases;
    for (const bool claim : {false, true})
        for (const auto standing : platform::testing::kAllStandings)
            cases.push_back({claim, standing});
    return cases;
}

void PrintTo(const SettingsKindCase& c, std::ostream* os)
{
    *os << (c.claim ? "Claim" : "File") << platform::testing::standingName(c.standing);
}

class PermissionsFileKind : public Permissions,
                            public ::testing::WithParamInterface<SettingsKindCase> {};

TEST_P(PermissionsFileKind, IsWrittenOrRefusedUntouched)
{
    const auto [claim, standing] = GetParam();
    const QString target = path() + (claim ? ".lock" : "");
    ASSERT_TRUE(platform::makeParentFolders(target));
    shell::Scrambler keys;
    keys.rgb1 = 200;
    keys.rgb2 = 31;
    keys.rgb3 = 77;
    // A claim left by a process that no longer runs is taken over; one that cannot be read as
    // a claim is taken for another program's.
    const QByteArray deadHoldersClaim =
        "4194303\nvendril\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    ASSERT_TRUE(platform::testing::make(standing, target,
                                        claim ? deadHoldersClaim : shell::newFileBytes(keys)));
    const std::string before = platform::testing::snapshot(dataRoot.path());

    bool blocked = false;
    const Result r = platform::testing::runReleasingPipes(
        target,
        [this] {
            return runWithPassword({"--allow", "date", "--login", "Brovek"}, "817350");
        },
        &blocked);
    EXPECT_FALSE(blocked);
    if (platform::testing::isRefused(standing)) {
        EXPECT_EQ(r.status, BadInput);
        EXPECT_TRUE(r.err.contains(target) && r.err.contains("nothing was changed"))
            << r.err.toStdString();
        EXPECT_EQ(platform::testing::snapshot(dataRoot.path()), before);
    } else if (claim && standing == platform::testing::Standing::Damaged) {
        EXPECT_EQ(r.status, NotPermitted) << r.err.toStdString();
        EXPECT_EQ(platform::testing::snapshot(dataRoot.path()), before);
    } else {
        EXPECT_EQ(r.status, Done) << r.err.toStdString();
        EXPECT_EQ(parsed(fileBytes()).code(shell::DataCheckField), 1);
    }
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Standings, PermissionsFileKind, ::testing::ValuesIn(settingsKindCases()),
                         [](const auto& info) {
                             return (info.param.claim ? "Claim" : "File") +
                                    platform::testing::standingName(info.param.standing);
                         });

TEST_F(Permissions, ShowingReadsAndNeverWrites)
{
    ScriptedInput in;
    Result r = run({}, in);
    EXPECT_EQ(r.status, Done);
    EXPECT_TRUE(r.out.contains("date     off")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("does not exist yet"));
    EXPECT_FALSE(QFile::exists(path()));

    writeFile();
    ASSERT_EQ(runWithPassword({"--allow", "tariffs", "--login", "Brovek"}, "817350").status, Done);
    const QByteArray before = fileBytes();
    r = run({"--format", "JSON"}, in);
    EXPECT_EQ(r.status, Done);
    EXPECT_TRUE(r.out.contains("\"tariffs\": true")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\"date\": false"));
    EXPECT_TRUE(r.out.contains("\"schema\": 1"));
    EXPECT_TRUE(r.out.trimmed().startsWith('['));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Permissions, BadUsageIsRefusedBeforeAnythingIsAsked)
{
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--allow", "date,time"}, "unknown switch «time»"},
        {{"--allow", "date", "--deny", "DATE"}, "only one of --allow and --deny"},
        {{"--new-login", "x"}, "--new-login goes with --change-login"},
        {{"--login", "Brovek"}, "go with --allow"},
        {{"--format", "xml"}, "--format takes text or json"},
        {{"extra"}, "unexpected «extra»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ScriptedInput in;
        in.terminal = true;
        const Result r = run(c.arguments, in);
        EXPECT_EQ(r.status, BadInput);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(in.hidden.isEmpty());
    }
}

} // namespace
} // namespace ctl
