/*
 * Checks the login that unlocks the settings panel, first as the plain function checkLogin() and
 * then through the windows. ChengSetting opens frmLogin over a disabled main window; an accepted
 * login enables Frame7, and its change button applies the ticked switches and locks the panel
 * again. Other tests follow the settings file: ticking CheckCLR or picking a port writes it at
 * once, and a run of failed writes is reported once. Tests that need particular stored settings
 * write them before startToMainWindow(), because the load reads them.
 */
#include "window_fixture.h"

#include "shell/settings_lock.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <csignal>
#endif

namespace shell::testing {
namespace {

// One comparison: what the settings hold, what is typed, and the expected verdict. The typed texts
// are decoded from UTF-8, while the stored ones are assigned as they stand.
struct LoginCase {
    const char* name;
    const char* storedUser; // as read from the settings file
    const char* storedPassword;
    const char* typedUser;
    const char* typedPassword;
    LoginResult result;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LoginCase& c, std::ostream* os)
{
    *os << c.name;
}

class CheckLogin : public ::testing::TestWithParam<LoginCase> {};

// The name is judged before the password: with both boxes empty both are wrong, and the result is
// WrongUserName.
TEST_P(CheckLogin, ComparesWithTheStoredCredentials)
{
    const LoginCase& c = GetParam();
    Settings settings;
    settings.UserName = c.storedUser;
    settings.Password = c.storedPassword;
    EXPECT_EQ(
        checkLogin(settings, QString::fromUtf8(c.typedUser), QString::fromUtf8(c.typedPassword)),
        c.result);
}

// The match is exact, so a change of letter case or a trailing space is refused. An empty stored
// name brings in the built-in pair, yet empty boxes still do not match it. Once a file has its own
// name, the built-in one no longer works. In the last case the typed name starts with a Cyrillic
// letter that only looks like the Latin one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckLogin,
    ::testing::Values(
        LoginCase{"Right", "Brovek", "817350", "Brovek", "817350", LoginResult::Accepted},
        LoginCase{"WrongUserRightPassword", "Brovek", "817350", "Brovik", "817350",
                  LoginResult::WrongUserName},
        LoginCase{"WrongPassword", "Brovek", "817350", "Brovek", "817351",
                  LoginResult::WrongPassword},
        LoginCase{"EmptyBoxes", "Brovek", "817350", "", "", LoginResult::WrongUserName},
        LoginCase{"LetterCase", "Brovek", "817350", "brovek", "817350", LoginResult::WrongUserName},
        LoginCase{"TrailingSpace", "Brovek", "817350", "Brovek ", "817350",
                  LoginResult::WrongUserName},
        LoginCase{"StoredOwnCredentials", "Ivanov", "4242", "Ivanov", "4242",
                  LoginResult::Accepted},
        LoginCase{"BuiltInNameNoLongerOpensAnotherFile", "Ivanov", "4242", "Brovek", "817350",
                  LoginResult::WrongUserName},
        LoginCase{"EmptyStoredNameStandsForDefaults", "", "", "Brovek", "817350",
                  LoginResult::Accepted},
        LoginCase{"EmptyStoredNameNeverOpensOnEmptyBoxes", "", "", "", "",
                  LoginResult::WrongUserName},
        LoginCase{"CyrillicNeverMatchesSingleByteText", "Brovek", "817350", "Вrovek", "817350",
                  LoginResult::WrongUserName}),
    [](const auto& info) { return std::string(info.param.name); });

class SettingsLock : public WindowFixture {
protected:
    // Opens the login window from the main window and submits one attempt. The password box is
    // cleared first because a window hidden by an earlier accepted login still holds the old
    // password, and typing would add to it. The name box needs no clearing, as it comes up empty.
    void login(const QString& user, const QString& password)
    {
        click(main().ChengSetting);
        LoginControls& l = windows.frmLogin.controls();
        l.txtPassword->clear();
        type(l.txtUserName, user);
        type(l.txtPassword, password);
        click(l.cmdOK);
    }
};

struct AttemptCase {
    const char* name;
    const char* user;
    const char* password;
    const char* message; // null: accepted
};

void PrintTo(const AttemptCase& c, std::ostream* os)
{
    *os << c.name;
}

// Uses WithParamInterface rather than TestWithParam, since SettingsLock already brings in the
// ::testing::Test base and a second one would make the class ambiguous.
class LoginAttempt : public SettingsLock, public ::testing::WithParamInterface<AttemptCase> {};

// Runs one attempt with the default credentials, as no settings are stored beforehand. A refusal
// unloads the login window and an acceptance only hides it; in both cases the main window is
// enabled again.
TEST_P(LoginAttempt, WrongEntryIsReportedAndLeavesThePanelLocked)
{
    startToMainWindow();
    bool mainDisabledDuringLogin = false;
    // Runs while the message is up, the one moment when it can be seen that the main window is
    // still disabled. An accepted login shows no message, so the flag stays false and is not
    // checked.
    messages.onShow = [&] { mainDisabledDuringLogin = !windows.Form2.isEnabled(); };
    login(QString::fromUtf8(GetParam().user), QString::fromUtf8(GetParam().password));
    ui::testing::settle();

    const bool accepted = GetParam().message == nullptr;
    if (accepted) {
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_TRUE(windows.frmLogin.isLoaded()) << "a successful login only hides the window";
    } else {
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].prompt, QString::fromUtf8(GetParam().message));
        EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Critical);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error!"));
        EXPECT_TRUE(mainDisabledDuringLogin);
        EXPECT_FALSE(windows.frmLogin.isLoaded());
    }
    EXPECT_FALSE(windows.frmLogin.isVisible());
    EXPECT_TRUE(windows.Form2.isEnabled());
    EXPECT_EQ(main().Frame7->isEnabled(), accepted);
    // isVisibleTo() asks whether the button would show if Frame7 did, so the answer does not
    // depend on the windows around it.
    EXPECT_EQ(main().change->isVisibleTo(main().Frame7), accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, LoginAttempt,
    ::testing::Values(AttemptCase{"WrongUser", "Ivan", "817350", "Wrong UserName!"},
                      AttemptCase{"WrongPassword", "Brovek", "1234", "Wrong Password!"},
                      AttemptCase{"Empty", "", "", "Wrong UserName!"},
                      AttemptCase{"Case", "BROVEK", "817350", "Wrong UserName!"},
                      AttemptCase{"Right", "Brovek", "817350", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The built-in pair is tried first and refused on its name, which shows that stored credentials
// replace it instead of adding to it. The second attempt also shows that a refusal does not block
// the next login.
TEST_F(SettingsLock, CredentialsComeFromTheSettingsFile)
{
    storeSettings({2, 2, 2, 2, 1, 2, 2}, "Operator", "55aa");
    startToMainWindow();
    login(QStringLiteral("Brovek"), QStringLiteral("817350"));
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Wrong UserName!")});
    login(QStringLiteral("Operator"), QStringLiteral("55aa"));
    EXPECT_TRUE(main().Frame7->isEnabled());
}

TEST_F(SettingsLock, HiddenLoginWindowKeepsThePasswordFailedOneStartsEmpty)
{
    startToMainWindow();
    login(QStringLiteral("Brovek"), QStringLiteral("817350"));
    click(main().ChengSetting);
    EXPECT_TRUE(windows.frmLogin.isVisible());
    EXPECT_TRUE(windows.frmLogin.controls().txtUserName->text().isEmpty());
    EXPECT_EQ(windows.frmLogin.controls().txtPassword->text(), QStringLiteral("817350"));
    // Cancel unloads the window, so the failed attempt below starts from a freshly loaded one.
    click(windows.frmLogin.controls().cmdCancel);

    // A refused login unloads the window too, so the next opening has nothing left in either box.
    login(QStringLiteral("nobody"), QStringLiteral("x"));
    ui::testing::settle();
    click(main().ChengSetting);
    EXPECT_TRUE(windows.frmLogin.controls().txtUserName->text().isEmpty());
    EXPECT_TRUE(windows.frmLogin.controls().txtPassword->text().isEmpty());
}

// The main window was disabled under the login window, which took the focus from its button;
// unlocking gives it back, so Enter and Space act at once, without a Tab first.
TEST_F(SettingsLock, UnlockingGivesTheFocusBackToTheControlThatHadIt)
{
    startToMainWindow();
    main().ChengSetting->setFocus();
    QTest::keyClick(main().ChengSetting, Qt::Key_Space);
    ASSERT_TRUE(windows.frmLogin.isVisible());
    LoginControls& l = windows.frmLogin.controls();
    type(l.txtUserName, QStringLiteral("Brovek"));
    type(l.txtPassword, QStringLiteral("817350"));
    click(l.cmdOK);
    ASSERT_TRUE(main().Frame7->isEnabled());
    EXPECT_EQ(windows.Form2.widget()->focusWidget(), main().ChengSetting);

    // The key goes to whichever widget holds the focus, not to the button by name, so the login
    // window opens only if the focus really came back.
    QTest::keyClick(windows.Form2.widget()->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(windows.frmLogin.isVisible()) << "Space pressed the focused button";
}

TEST_F(SettingsLock, CancelOrTitleBarCloseGivesTheMainWindowBack)
{
    startToMainWindow();
    click(main().ChengSetting);
    EXPECT_FALSE(windows.Form2.isEnabled());
    click(windows.frmLogin.controls().cmdCancel);
    EXPECT_FALSE(windows.frmLogin.isLoaded());
    EXPECT_TRUE(windows.Form2.isEnabled());

    click(main().ChengSetting);
    // Takes the path of the title bar's close button, which must enable the main window just as
    // Cancel does.
    windows.frmLogin.widget()->close();
    EXPECT_FALSE(windows.frmLogin.isLoaded());
    EXPECT_TRUE(windows.Form2.isEnabled());
    EXPECT_FALSE(main().Frame7->isEnabled());
}

// Clicks on the check boxes alone leave the controls as they were; change applies all three at
// once, locks the panel and empties the kept password. The second round turns reading back on, so
// the switch is tested in both directions.
TEST_F(SettingsLock, ChangeAppliesTheSwitchesAndLocksAgain)
{
    storeSettings({2, 1, 2, 2, 1, 2, 2});
    startToMainWindow();
    login(QStringLiteral("Brovek"), QStringLiteral("817350"));
    click(main().CheckRead); // off
    click(main().CheckData); // on
    click(main().CheckCLR);  // on
    EXPECT_TRUE(main().TarEdit->isEnabled()) << "switches act only on Изменить";
    EXPECT_FALSE(ui::enabledFlag(main().QwData));

    click(main().change);
    EXPECT_FALSE(main().Frame2->isEnabled());
    EXPECT_FALSE(ui::enabledFlag(main().TarEdit));
    EXPECT_TRUE(ui::enabledFlag(main().QwData));
    EXPECT_TRUE(ui::enabledFlag(main().CLR));
    EXPECT_FALSE(main().Frame7->isEnabled());
    EXPECT_FALSE(main().change->isVisibleTo(main().Frame7));
    EXPECT_TRUE(windows.frmLogin.controls().txtPassword->text().isEmpty());

    login(QStringLiteral("Brovek"), QStringLiteral("817350"));
    click(main().CheckRead); // on again
    click(main().change);
    EXPECT_TRUE(main().Frame2->isEnabled());
    EXPECT_TRUE(main().TarEdit->isEnabled());
}

// Ticking sets CLRCheck and its stored field to 1 straight away, while the CLR button stays
// disabled until change is clicked. Applying the switch leaves the stored 1 as it is.
TEST_F(SettingsLock, TickingClearingIsStoredAtOnceButCLRWaitsForChange)
{
    startToMainWindow();
    login(QStringLiteral("Brovek"), QStringLiteral("817350"));
    click(main().CheckCLR);
    EXPECT_EQ(windows.Form2.CLRCheck, 1);
    EXPECT_EQ(storedField(CLRCheckField), 1);
    EXPECT_FALSE(ui::enabledFlag(main().CLR));

    click(main().change);
    EXPECT_TRUE(ui::enabledFlag(main().CLR));
    EXPECT_EQ(storedField(CLRCheckField), 1);
}

TEST_F(SettingsLock, PortChangeWhileLockedIsStoredAtOnce)
{
    storeSettings({2, 2, 2, 2, 1, 2, 2}); // written at an earlier start, under other keys
    startToMainWindow();
    // The port buttons work without a login: the sixth stored value, the port, goes from 2 to 3
    // while Frame7 stays disabled.
    click(main().comm3);
    EXPECT_EQ(windows.Form2.com, 3);
    EXPECT_EQ(storedField(ComField), 3);
    EXPECT_FALSE(main().Frame7->isEnabled());
    const auto& header = windows.Form2.settings.SettingsHeader;
    EXPECT_EQ(QByteArray(header.data(), header.size()), fileBytes().left(HeaderFieldCount))
        << "the header in memory is the one last written, with this start's keys";
}

// Follows the reporting through four port changes: comm4 fails and is reported, comm1 fails
// silently, comm2 succeeds and rearms the report, comm3 fails and gives the second message.
TEST_F(SettingsLock, FailedWriteIsReportedOnceUntilAWriteSucceeds)
{
    startToMainWindow();
    // A folder where the file should be: nothing can be written there.
    const auto blockWrites = [this] {
        // Inside a lambda a failed ASSERT returns from the lambda only; the test itself would go
        // on.
        ASSERT_TRUE(QFile::remove(settingsPath()));
        ASSERT_TRUE(QDir().mkdir(settingsPath()));
    };
    blockWrites();
    click(main().comm4);
    EXPECT_EQ(messages.prompts(), QStringList{settingsNotSavedText()});
    // The choice holds in memory for this run even though it could not be saved.
    EXPECT_EQ(windows.Form2.com, 4);
    EXPECT_TRUE(windows.Form2.isVisible());

    click(main().comm1);
    EXPECT_EQ(messages.shown.size(), 1) << "the operator has already been told";

    // With the folder gone a file can be created at that path again, so the next write succeeds.
    ASSERT_TRUE(QDir().rmdir(settingsPath()));
    click(main().comm2);
    EXPECT_EQ(storedField(ComField), 2);
    blockWrites();
    click(main().comm3);
    EXPECT_EQ(messages.shown.size(), 2) << "a failure after a successful write is news";
}

#ifdef Q_OS_UNIX
// Every switch and the port differ from the window's design state, so the load stores each of
// them back: five writes into a settings folder that takes none. The file size limit makes the
// writes fail for every user, root included.
TEST_F(SettingsLock, LoadThatCannotStoreItsSwitchesSaysSoOnce)
{
    // Has to be written before the limit is lowered, or this write would fail as well. The sixth
    // value, 3, is the port expected in com after the load.
    storeSettings({1, 1, 2, 1, 1, 3, 2});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; once it is ignored, a write past the limit fails with
    // an error that the program can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit drops, to 8 bytes. The hard limit stays, so the process may raise the
    // soft one again without special rights.
    tiny.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    startToMainWindow();
    // Restored before the checks, so that neither their output nor later tests run under the
    // limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(messages.shown.size(), 1) << "five failed writes, one message";
    EXPECT_TRUE(messages.prompts().contains(settingsNotSavedText()));
    EXPECT_EQ(windows.Form2.com, 3);
    EXPECT_TRUE(main().CheckCLR->isChecked());
}
#endif

} // namespace
} // namespace shell::testing
