/*
 * Checks that setApplicationIdentity() sets the desktop file name and an icon that the program's
 * windows then carry.
 */
#include "shell/app_identity.h"
#include "tariff/grid_window.h"
#include "window_fixture.h"

#include <QGuiApplication>
#include <QIcon>

namespace shell::testing {
namespace {

// The icon and the desktop file name belong to the whole process, so TearDown() resets them for
// the tests that follow.
class AppIdentity : public WindowFixture {
protected:
    void TearDown() override
    {
        realGrid.unload();
        QApplication::setWindowIcon(QIcon());
        QGuiApplication::setDesktopFileName(QString());
        WindowFixture::TearDown();
    }
    tariff::GridWindow realGrid;
};

// Without an icon theme that holds it, the program's own copy of the icon is used, in every
// size the package installs.
TEST_F(AppIdentity, EveryWindowCarriesTheProgramsIconAndTheDockFindsTheMenuEntry)
{
    setApplicationIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("vendril"));
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 256})
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;

    // Puts the real grid window in the place of Form3, so that its icon is checked too.
    windows.Form3 = &realGrid;
    startRun(windows);
    for (ui::Window* window : std::initializer_list<ui::Window*>{
             &windows.Form1, &windows.Form2, &windows.frmLogin, &windows.frmAbout, &realGrid}) {
        window->load();
        // Copies of a QIcon share their cache key, so equal keys mean the very same icon and not
        // just a similar one.
        EXPECT_EQ(window->widget()->windowIcon().cacheKey(), icon.cacheKey())
            << qPrintable(window->widget()->objectName());
    }
}

} // namespace
} // namespace shell::testing
