/*
 * Leaves the program in each of three ways and checks which windows go, whether the settings file
 * is rewritten and when the run ends. The exit button writes the file and takes About with it. The
 * menu entry and the title bar write nothing and leave About open, so the run lasts until About is
 * closed. Two further tests cover About's own keys and an exit whose write fails.
 */
#include "window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace shell::testing {
namespace {

enum class Way { ExitButton, MenuExit, TitleBarClose };

// What one way out should do: writesFile expects changed bytes in the settings file, unloadsAbout
// expects About to go with the main window.
struct LeavingCase {
    const char* name;
    Way way;
    bool writesFile;
    bool unloadsAbout;
};

void PrintTo(const LeavingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Leaving : public WindowFixture, public ::testing::WithParamInterface<LeavingCase> {
protected:
    void leave(Way way)
    {
        switch (way) {
        case Way::ExitButton:
            click(main().ExitProg);
            break;
        case Way::MenuExit:
            main().menExit->trigger();
            break;
        case Way::TitleBarClose:
            windows.Form2.widget()->close();
            break;
        }
    }
};

TEST_P(Leaving, UnloadsItsWindowsAndWritesOnlyOnExit)
{
    startToMainWindow();
    // Opens About, the grid and the login window, so that the exit has something to unload besides
    // the main window.
    main().help->trigger();
    grid.show();
    click(main().ChengSetting);
    windows.frmLogin.controls().txtUserName->setText(QStringLiteral("Brovek"));
    windows.frmLogin.controls().txtPassword->setText(QStringLiteral("817350"));
    click(windows.frmLogin.controls().cmdOK);
    // An accepted login only hides its window, while a rejected one unloads it. This proves that
    // the login passed, which also enabled the main window again for the click on ExitProg.
    ASSERT_TRUE(windows.frmLogin.isLoaded());
    // Taken after the login steps, so that a difference can only come from leaving.
    const QByteArray before = fileBytes();

    leave(GetParam().way);
    ui::testing::settle();

    EXPECT_FALSE(windows.Form2.isLoaded());
    EXPECT_FALSE(windows.Form1.isLoaded());
    EXPECT_FALSE(grid.isLoaded());
    EXPECT_FALSE(windows.frmLogin.isLoaded());
    EXPECT_EQ(windows.frmAbout.isLoaded(), !GetParam().unloadsAbout);
    EXPECT_EQ(fileBytes() != before, GetParam().writesFile);
    if (GetParam().writesFile) {
        EXPECT_FALSE(fileBytes().endsWith("\r\n")) << "a rewritten file has no final line end";
    }
    // For MenuExit this is 0 here and becomes 1 only after the click on About's cmdOK below.
    EXPECT_EQ(runEnds, GetParam().unloadsAbout ? 1 : 0);

    if (!GetParam().unloadsAbout) {
        click(windows.frmAbout.controls().cmdOK);
        ui::testing::settle();
        EXPECT_EQ(runEnds, 1) << "the run ends when About, the last window, goes";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, Leaving,
                         ::testing::Values(LeavingCase{"ExitButton", Way::ExitButton, true, true},
                                           LeavingCase{"MenuExit", Way::MenuExit, false, false},
                                           LeavingCase{"TitleBarClose", Way::TitleBarClose, false,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Leaving, AboutOpensWithoutBlockingAndClosesWithEnterOrEscape)
{
    startToMainWindow();
    // The second pass also shows that About can be opened again after it was closed.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        main().help->trigger();
        EXPECT_TRUE(windows.frmAbout.isVisible());
        EXPECT_TRUE(windows.Form2.isEnabled());
        EXPECT_NEAR(windows.frmAbout.left(), 3500, 15);
        QTest::keyClick(windows.frmAbout.widget(), key);
        EXPECT_FALSE(windows.frmAbout.isLoaded());
    }
    // Closing About does not end the run while the main window is still loaded.
    EXPECT_EQ(runEnds, 0);
}

TEST_F(Leaving, ExitStillEndsTheRunWhenTheFileCannotBeWritten)
{
    startToMainWindow();
    ASSERT_TRUE(QFile::remove(settingsPath()));
    // A folder under the file's name makes the write fail. The file has to be removed first, as
    // mkdir() fails on a name already taken.
    ASSERT_TRUE(QDir().mkdir(settingsPath()));
    click(main().ExitProg);
    ui::testing::settle();
    // Comparing the whole list also proves that the failure is reported just once.
    EXPECT_EQ(messages.prompts(), QStringList{settingsNotSavedText()});
    EXPECT_TRUE(ui::loadedWindows().isEmpty());
    EXPECT_EQ(runEnds, 1);
}

} // namespace
} // namespace shell::testing
