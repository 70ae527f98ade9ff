/*
 * Checks the life of a window: built on first use, shown, hidden, unloaded and built again, with
 * the run ending once no window is loaded. ProbeWindow logs its handlers in order and lets a test
 * plug in what they do, and the fixtures count run ends in place of quitting. Unloading defers the
 * destruction of widgets and the run-end check to the event loop, so tests call settle() before
 * they look at either. The key tests follow a key from the preview through the control to the
 * default or cancel button.
 */
#include "ui/testing/recording_services.h"
#include "ui/twips.h"
#include "ui/window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// createWidgets() points these at children of the window's top widget, so the widgets are
// destroyed along with it after an unload.
struct ProbeControls {
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// A window that records its handlers and lets a test decide what they do.
class ProbeWindow : public ui::Form<ProbeControls> {
public:
    explicit ProbeWindow(QString name = QStringLiteral("Probe")) : Form(std::move(name)) {}

    using Window::setKeyPreview;

    QStringList log;
    // Stands for the plain members of a window, which outlive its widgets.
    int data = 0;
    std::function<void()> unloadHandler;
    std::function<void()> okHandler;
    std::function<bool(QChar)> previewHandler;

protected:
    QWidget* createWidgets() override
    {
        // Has no parent: Window takes it over in load() and deletes it.
        auto* top = new QWidget;
        auto& c = newControls();
        c.Text1 = new QLineEdit(top);
        c.Label1 = new QLabel(QStringLiteral("label"), top);
        c.cmdOK = new QPushButton(QStringLiteral("OK"), top);
        c.cmdCancel = new QPushButton(QStringLiteral("Cancel"), top);
        auto* layout = new QVBoxLayout(top);
        layout->addWidget(c.Text1);
        layout->addWidget(c.Label1);
        layout->addWidget(c.cmdOK);
        layout->addWidget(c.cmdCancel);
        QObject::connect(c.cmdOK, &QPushButton::clicked, [this] {
            log << QStringLiteral("ok");
            if (okHandler)
                okHandler();
        });
        QObject::connect(c.cmdCancel, &QPushButton::clicked,
                         [this] { log << QStringLiteral("cancel"); });
        // Set on every build, because unload() clears both buttons.
        setDefaultButton(c.cmdOK);
        setCancelButton(c.cmdCancel);
        return top;
    }
    void onLoad() override { log << QStringLiteral("load"); }
    void onUnload() override
    {
        // Logged before the handler runs, so a nested second run would show up as a second entry.
        log << QStringLiteral("unload");
        if (unloadHandler)
            unloadHandler();
    }
    bool onKeyPreview(QChar key) override
    {
        log << QStringLiteral("preview ") + key;
        // Without a handler the answer is false, and the key goes on to its control.
        return previewHandler && previewHandler(key);
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no handler set, the end of a run would call QCoreApplication::quit().
        ui::setRunEndHandler([this] { ++runEnds; });
    }
    void TearDown() override
    {
        // Settles first, so that a run-end check still queued reaches this fixture's counter and
        // not the next test or quit(). The handler is then cleared because it holds a pointer to
        // this fixture.
        ui::testing::settle();
        ui::setRunEndHandler({});
    }

    int runEnds = 0;
};

TEST_F(WindowTest, LoadBuildsWidgetsAndRunsLoadHandlerOnce)
{
    ProbeWindow w;
    EXPECT_FALSE(w.isLoaded());
    w.load();
    // The second call returns at once because the window is loaded, so the log holds a single
    // "load".
    w.load();
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(w.log, QStringList{QStringLiteral("load")});
    EXPECT_EQ(w.widget()->objectName(), QStringLiteral("Probe"));
    EXPECT_FALSE(w.isVisible()) << "loading does not show the window";
}

TEST_F(WindowTest, FirstUseOfAControlLoadsTheWindow)
{
    ProbeWindow w;
    w.controls().Text1->setText(QStringLiteral("x"));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.log, QStringList{QStringLiteral("load")});
}

TEST_F(WindowTest, UnloadDestroysWidgetsKeepsDataAndReloadStartsFromDesignState)
{
    ProbeWindow w;
    w.controls().Text1->setText(QStringLiteral("typed"));
    w.data = 42;
    // A QPointer turns null when its widget is destroyed, which happens in settle(), since
    // unload() only schedules the deletion.
    QPointer<QWidget> oldTop = w.widget();
    w.unload();
    ui::testing::settle();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(oldTop.isNull()) << "the widgets are destroyed";
    EXPECT_EQ(w.data, 42) << "data members stay usable";

    // Asking for the controls loads the window again and builds new, empty widgets; hence the
    // second "load" in the log.
    EXPECT_TRUE(w.controls().Text1->text().isEmpty());
    EXPECT_EQ(w.log, (QStringList{"load", "unload", "load"}));
}

TEST_F(WindowTest, UnloadOfUnloadedWindowOrFromItsOwnUnloadHandlerDoesNothing)
{
    ProbeWindow w;
    w.unload();
    EXPECT_TRUE(w.log.isEmpty());

    w.load();
    // While the handler runs, the window is marked as unloading, so this inner call returns and
    // "unload" is logged once.
    w.unloadHandler = [&w] { w.unload(); };
    w.unload();
    EXPECT_EQ(w.log, (QStringList{"load", "unload"}));
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(WindowTest, ClosingFromTheTitleBarUnloads)
{
    ProbeWindow w;
    w.show();
    ASSERT_TRUE(w.isVisible());
    // The window's event filter ignores the close event and unloads instead, within this call, so
    // no settle() is needed before the checks.
    w.widget()->close();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.log, (QStringList{"load", "unload"}));
}

TEST_F(WindowTest, HiddenWindowStaysLoaded)
{
    ProbeWindow w;
    w.show();
    w.hide();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowTest, RunEndsOnlyWhenNoWindowIsLoadedAfterTheHandlerReturns)
{
    ProbeWindow first(QStringLiteral("First"));
    ProbeWindow second(QStringLiteral("Second"));
    first.show();
    // A handler that unloads its own window and then shows another keeps the run going.
    first.okHandler = [&] {
        first.unload();
        second.show();
    };
    // Unloading first empties the list and queues a run-end check; second is loaded before the
    // event loop gets to it, so the check finds a window and the run goes on.
    QTest::mouseClick(first.controls().cmdOK, Qt::LeftButton);
    ui::testing::settle();
    EXPECT_EQ(runEnds, 0);
    EXPECT_EQ(ui::loadedWindows(), QList<ui::Window*>{&second});

    second.hide();
    ui::testing::settle();
    EXPECT_EQ(runEnds, 0) << "a hidden window is still loaded";

    // Queues the check without running it: the count is still 0 here and becomes 1 in settle().
    second.unload();
    EXPECT_EQ(runEnds, 0) << "the end waits until the handler has returned";
    ui::testing::settle();
    EXPECT_EQ(runEnds, 1);
}

TEST_F(WindowTest, DisabledWindowBlocksItsControls)
{
    ProbeWindow w;
    w.show();
    w.setEnabled(false);
    EXPECT_FALSE(w.isEnabled());
    // The button is disabled through its window, so the click must not reach okHandler or the log.
    QTest::mouseClick(w.controls().cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.log.contains(QStringLiteral("ok")));
}

TEST_F(WindowTest, PositionIsInTwips)
{
    // The numbers below hold only at 15 twips a pixel.
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() != 96.0)
        GTEST_SKIP() << "screen is not at 96 DPI";
    ProbeWindow w;
    w.move(2300, 2000);
    // 15 twips a pixel: 153.3 and 133.3 pixels, read back as whole pixels.
    EXPECT_EQ(w.widget()->pos(), QPoint(153, 133));
    // 153 * 15 = 2295 and 133 * 15 = 1995: the fraction lost in rounding to pixels does not come
    // back.
    EXPECT_EQ(w.left(), 2295);
    EXPECT_EQ(w.top(), 1995);
}

TEST(Twips, FifteenTwipsPerPixelAtNinetySixDpi)
{
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    if (dpi != 96.0)
        GTEST_SKIP() << "screen is not at 96 DPI";
    EXPECT_EQ(ui::twipsToPixelsX(1500), 100);
    EXPECT_EQ(ui::pixelsToTwipsX(100), 1500);
    // Each number is divided by 15; the last two are a width and a height, not a corner.
    EXPECT_EQ(ui::twipsRect(15, 30, 150, 300), QRect(1, 2, 10, 20));
}

// Key preview and the default and cancel buttons.
class KeyTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The window is not loaded yet, so this only sets a flag; the filter is installed when
        // show() loads the window.
        w.setKeyPreview(true);
        w.show();
    }
    ProbeWindow w;
};

TEST_F(KeyTest, CharacterKeysReachTheWindowBeforeItsControls)
{
    // The preview answers false, so the filter sends the control a copy of the key, which types
    // the "a".
    QTest::keyClick(w.controls().Text1, Qt::Key_A);
    EXPECT_EQ(w.log, (QStringList{"load", "preview a"}));
    EXPECT_EQ(w.controls().Text1->text(), QStringLiteral("a")) << "an unswallowed key goes on";
}

TEST_F(KeyTest, SwallowedKeyNeverReachesTheControl)
{
    // Answering true makes the filter stop the key before the line edit sees it.
    w.previewHandler = [](QChar) { return true; };
    QTest::keyClick(w.controls().Text1, Qt::Key_B);
    EXPECT_TRUE(w.controls().Text1->text().isEmpty());
}

TEST_F(KeyTest, KeyOnAChildWithoutFocusIsPreviewedOnce)
{
    // A label leaves the key unused, so Qt offers it to the parent as well; the filter lets that
    // passage through without a second preview.
    QTest::keyClick(w.controls().Label1, Qt::Key_C);
    EXPECT_EQ(w.log.count(QStringLiteral("preview c")), 1);
}

TEST_F(KeyTest, KeysWithoutCharacterAreNotPreviewed)
{
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_F1, Qt::Key_Shift, Qt::Key_Delete})
        QTest::keyClick(w.controls().Text1, key);
    EXPECT_EQ(w.log, QStringList{QStringLiteral("load")});
}

TEST_F(KeyTest, CyrillicLetterIsPreviewed)
{
    // The text is passed along with an unknown key code, which shows that the preview goes by the
    // text of the event and not by its key.
    QTest::sendKeyEvent(QTest::Click, w.controls().Text1, Qt::Key_unknown, QStringLiteral("ж"),
                        Qt::NoModifier);
    EXPECT_TRUE(w.log.contains(QStringLiteral("preview ж")));
}

TEST_F(KeyTest, EnterClicksDefaultAndEscapeCancelButton)
{
    // The line edit leaves Return and Escape unused, so they climb to the top widget, whose filter
    // clicks the button. The preview comes first, so each key logs its character before "ok" or
    // "cancel".
    QTest::keyClick(w.controls().Text1, Qt::Key_Return);
    QTest::keyClick(w.controls().Text1, Qt::Key_Escape);
    EXPECT_EQ(w.log, (QStringList{"load", "preview \r", "ok", "preview \x1b", "cancel"}));
}

TEST_F(KeyTest, EnterOnAFocusedButtonClicksThatButton)
{
    // A focused push button stands in for the default one, so Enter gives "cancel"; with the focus
    // back in Text1 the same key gives "ok".
    w.controls().cmdCancel->setFocus();
    QTest::keyClick(w.controls().cmdCancel, Qt::Key_Return);
    w.controls().Text1->setFocus();
    QTest::keyClick(w.controls().Text1, Qt::Key_Return);
    EXPECT_EQ(w.log, (QStringList{"load", "preview \r", "cancel", "preview \r", "ok"}));
}

TEST_F(KeyTest, DefaultButtonThatUnloadsTheWindowIsSafe)
{
    // The window unloads in the middle of its button's click; the button survives until settle()
    // because its deletion is deferred.
    w.okHandler = [this] { w.unload(); };
    QTest::keyClick(w.controls().Text1, Qt::Key_Return);
    ui::testing::settle();
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(KeyTest, PreviewThatUnloadsTheWindowSwallowsTheKey)
{
    // Unloading takes the key filter out while it is handling this key. The answer true ends the
    // key there, so nothing is sent to a control of the unloaded window.
    w.previewHandler = [this](QChar) {
        w.unload();
        return true;
    };
    QTest::keyClick(w.controls().Text1, Qt::Key_Z);
    ui::testing::settle();
    EXPECT_FALSE(w.isLoaded());
}

} // namespace
