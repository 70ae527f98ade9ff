/*
 * Runs the program's start up to the moment the splash gives way to the main window. Loading Form1
 * chooses the settings layout, kept in Syst, and for the first layout creates the settings file; a
 * character key or a click off the labels then unloads the splash and shows Form2. The run also
 * claims the settings file until its windows are destroyed. Each test calls startRun() itself, so
 * files can be put in place or removed before the load looks at them.
 */
#include "window_fixture.h"

#include "platform/testing/file_kinds.h"
#include "shell/settings/settings_hold.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

namespace shell::testing {
namespace {

class SplashTest : public WindowFixture {};

TEST_F(SplashTest, LoadPreparesTheSettingsFileBeforeTheSplashIsShown)
{
    startRun(windows);
    EXPECT_TRUE(windows.Form1.isVisible());
    EXPECT_EQ(windows.Form1.Syst, 1);
    // The file's content depends on this run's scrambler, so the expected bytes are built from the
    // same one.
    EXPECT_EQ(fileBytes(), newFileBytes(windows.Form1.scrambler));
    EXPECT_FALSE(windows.Form2.isLoaded());
}

// The main window rewrites the whole file from memory, so the run keeps vendrilctl from
// changing it underneath; the claim ends with the run.
TEST_F(SplashTest, TheRunHoldsTheSettingsFileUntilItEnds)
{
    {
        // This run has its own windows instead of the fixture's, so the closing brace ends it and
        // releases the claim. random is declared first and therefore outlives run.
        ClockRandomSource random;
        AppWindows run(random);
        startRun(run);
        SettingsHold other(run.Form1.Syst);
        // A zero wait makes the attempt give up at once. The holder named next is this very
        // process, since run lives in it.
        EXPECT_FALSE(other.take(std::chrono::milliseconds(0)));
        EXPECT_TRUE(other.holder().contains(QString::number(QCoreApplication::applicationPid())));
    }
    // The same layout as before, given as a number because run no longer exists to ask.
    SettingsHold after(1);
    EXPECT_TRUE(after.take(std::chrono::milliseconds(0)));
}

// The settings file or its claim is something the program leaves alone (here a link to
// /dev/null, or a pipe that would hold the start on a read): the operator is told at start that
// the settings will not be saved, the run goes on, and the thing stays as it was.
struct ForeignSettings {
    const char* name;
    const char* file; // under the settings folder
    platform::testing::Standing standing;
};

void PrintTo(const ForeignSettings& c, std::ostream* os)
{
    *os << c.name;
}

class SplashForeignSettings : public SplashTest,
                              public ::testing::WithParamInterface<ForeignSettings> {};

TEST_P(SplashForeignSettings, TheOperatorIsToldAndNothingIsTouched)
{
    const QString path = QFileInfo(settingsPath()).absolutePath() + '/' + GetParam().file;
    ASSERT_TRUE(platform::makeParentFolders(path));
    // When the foreign thing is the claim, an ordinary settings file is stored first, so that the
    // claim is the only obstacle. When it is the settings file itself, its path must stay free for
    // make() below.
    if (path != settingsPath())
        storeSettings({2, 2, 2, 2, 1, 2, 2});
    ASSERT_TRUE(platform::testing::make(GetParam().standing, path, {}));
    // Taken after the foreign thing is in place and compared once the main window is up, so a
    // change made at the load or on leaving the splash would show.
    const std::string before = platform::testing::snapshot(dataDir.path());

    startRun(windows);

    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Critical);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(
        QStringLiteral("Настройки программы не будут сохранены:\n")));
    EXPECT_TRUE(messages.shown[0].prompt.contains(path)) << messages.shown[0].prompt.toStdString();
    EXPECT_TRUE(windows.Form1.isVisible());
    // Space produces a character and so closes the splash, which shows that the run goes on after
    // the message.
    QTest::keyClick(windows.Form1.widget(), Qt::Key_Space);
    EXPECT_TRUE(windows.Form2.isVisible());
    EXPECT_EQ(platform::testing::snapshot(dataDir.path()), before);
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SplashForeignSettings,
                         ::testing::Values(ForeignSettings{"FileIsALinkToDevNull", "prjsys.txt",
                                                           platform::testing::Standing::Device},
                                           ForeignSettings{"ClaimIsAPipe", "prjsys.txt.lock",
                                                           platform::testing::Standing::Fifo}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SplashKey {
    const char* name;
    Qt::Key key;
    const char* text; // for keys QTest cannot name, such as Cyrillic letters
    bool closes;
};

void PrintTo(const SplashKey& k, std::ostream* os)
{
    *os << k.name;
}

class SplashKeys : public SplashTest, public ::testing::WithParamInterface<SplashKey> {};

// A closing key unloads the splash and shows the main window; with other keys the splash stays and
// the main window does not appear. The run has not ended in either case.
TEST_P(SplashKeys, OnlyKeysThatProduceACharacterCloseTheSplash)
{
    startRun(windows);
    const SplashKey& k = GetParam();
    // The key is sent to a label inside the splash, so the form has to react to keys that arrive
    // at its child widgets.
    QWidget* target = windows.Form1.controls().lblTitle;
    if (k.text)
        QTest::sendKeyEvent(QTest::Click, target, k.key, QString::fromUtf8(k.text), Qt::NoModifier);
    else
        QTest::keyClick(target, k.key);
    ui::testing::settle();

    EXPECT_EQ(windows.Form1.isLoaded(), !k.closes);
    EXPECT_EQ(windows.Form2.isVisible(), k.closes);
    EXPECT_EQ(runEnds, 0);
}

// Enter and Escape count as characters because their key events carry control characters as text.
// Arrows, function keys and Shift carry no text and leave the splash open.
INSTANTIATE_TEST_SUITE_P(Keys, SplashKeys,
                         ::testing::Values(SplashKey{"Letter", Qt::Key_A, nullptr, true},
                                           SplashKey{"Digit", Qt::Key_7, nullptr, true},
                                           SplashKey{"Enter", Qt::Key_Return, nullptr, true},
                                           SplashKey{"Escape", Qt::Key_Escape, nullptr, true},
                                           SplashKey{"Cyrillic", Qt::Key_unknown, "ы", true},
                                           SplashKey{"Arrow", Qt::Key_Left, nullptr, false},
                                           SplashKey{"Function", Qt::Key_F5, nullptr, false},
                                           SplashKey{"Shift", Qt::Key_Shift, nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, ClickOnLogoOrBackgroundClosesButOnALabelDoesNot)
{
    startRun(windows);
    SplashControls& c = windows.Form1.controls();
    // The labels are clicked one after another before the check, so a single one that closed the
    // splash would fail it.
    for (QLabel* label : {c.lblTitle, c.lblCompany, c.lblVersion, c.lblPlace, c.lblCopyright})
        click(label);
    EXPECT_TRUE(windows.Form1.isVisible());

    click(c.imgLogo);
    ui::testing::settle();
    EXPECT_FALSE(windows.Form1.isLoaded());
    EXPECT_TRUE(windows.Form2.isVisible());
}

TEST_F(SplashTest, ClickOnTheBackgroundCloses)
{
    startRun(windows);
    QWidget* frame = windows.Form1.controls().Frame1;
    // A point 5 pixels in from the left and bottom edges of the frame: for a height of 300 it
    // would be (5, 295).
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(5, frame->height() - 5));
    EXPECT_FALSE(windows.Form1.isLoaded());
    EXPECT_TRUE(windows.Form2.isVisible());
}

// Only a key or a click closes the splash; a close request would end the run before the main
// window ever showed.
TEST_F(SplashTest, CloseRequestIsIgnored)
{
    startRun(windows);
    windows.Form1.widget()->close();
    ui::testing::settle();
    EXPECT_TRUE(windows.Form1.isVisible());
    EXPECT_EQ(runEnds, 0);
}

TEST_F(SplashTest, SecondLayoutWritesNothingAtStartUp)
{
    // Without win.ini the load settles on layout 2, where the first test, which leaves the file
    // alone, gets 1. It must be removed before startRun(), which makes the choice.
    QFile::remove(platform::localPath(QStringLiteral("c:\\windows\\win.ini")));
    startRun(windows);
    EXPECT_EQ(windows.Form1.Syst, 2);
    // Neither layout's file may appear: this start creates none, unlike a start with layout 1.
    EXPECT_FALSE(QFile::exists(settingsFilePath(1)));
    EXPECT_FALSE(QFile::exists(settingsFilePath(2)));
}

} // namespace
} // namespace shell::testing
