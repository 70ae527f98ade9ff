// The host with the real library: controls created through the registry, laid out on real
// widgets, edited on the real property page.
#include "case_name.h"
#include "temporary_registry.h"

#include "host/form_file_io.h"
#include "host/form_session.h"
#include "host/property_frame.h"

#include "tenbrace/class_factory.h"
#include "tenbrace/late_bound.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace host;
using namespace host::testing;

namespace {

// A picture box 4000 x 3000 twips holding Button1 at Left 120, Top 120, 1000 x 375: its right
// gap is 2880 and its bottom gap 2505.
QByteArray boxForm(const QByteArray& flags, const QByteArray& bindTo = "Box")
{
    // `flags` goes in front of the Anchorel's End as it is, so it must be empty or end with a line
    // break. Other stands on the form beside the box, as a target for BindTo that is not a
    // container.
    return "Begin Form F\n"
           "ClientWidth = 9000\nClientHeight = 6000\n"
           "Begin PictureBox Box\nWidth = 4000\nHeight = 3000\n"
           "Begin CommandButton Button1\nLeft = 120\nTop = 120\nWidth = 1000\nHeight = 375\nEnd\n"
           "End\n"
           "Begin CommandButton Other\nLeft = 5000\nWidth = 600\nHeight = 300\nEnd\n"
           "Begin Tenbrace.Anchorel A1\nBindTo = " +
           bindTo + "\nBoundControls = \"Button1;\"\n" + flags + "End\nEnd\n";
}

// An ASSERT needs a function returning void, so a text that does not read is only recorded as a
// failure here and the test goes on with the form the result holds.
FormControl parse(const QByteArray& text)
{
    const FormReadResult r = readFormFile(text);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return r.form;
}

// Gives each test its own registry with the real library in it. A session made in a test's body
// ends before these members do, so the loader outlives the sessions that use it.
class HostWithLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs against
        // a library that was not registered.
        ASSERT_TRUE(registry_.registerLibrary());
    }
    TemporaryRegistry registry_;
    ClassLoader loader_;
};

// A resize of the picture box and where Button1 must be after it.
struct LayoutCase {
    const char* what;
    QByteArray flags;
    QByteArray bindTo;
    qint32 newWidth, newHeight;      // of the picture box, in twips
    // With the gaps of 2880 and 2505 kept, a box of 5000 x 4000 puts the button at 5000 - 2880 -
    // 1000 = 1120 and 4000 - 2505 - 375 = 1120. Stretched from 120, it becomes 5000 - 2880 - 120 =
    // 2000 wide and 4000 - 2505 - 120 = 1375 high.
    qint32 left, top, width, height; // Button1 afterwards, in twips
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.what;
}

// The fixture is already a ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LayoutOnRealWidgets : public HostWithLibrary,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutOnRealWidgets, ResizingTheContainerMovesTheWidget)
{
    const LayoutCase& c = GetParam();
    // An inch has 1440 twips, so at 96 dots per inch a pixel is 15 twips, the scale the check on
    // the widget uses.
    FormSession session(parse(boxForm(c.flags, c.bindTo)), loader_, SessionMode::Run, 96);
    QString error;
    ASSERT_TRUE(session.start(&error)) << error.toStdString();
    // Qt holds back the resize events of a hidden widget until it is shown, so the window is shown
    // before anything is resized.
    session.view().window()->show();

    // The same call the layout uses to resize a picture box: a late-bound put.
    tenbrace::IDispatch* box = session.objects().control(u"Box");
    ASSERT_TRUE(box);
    // The size changes in two steps, 5000 x 3000 and then 5000 x 4000. The position is checked
    // only after both, so the gaps must also hold across the step between.
    ASSERT_EQ(tenbrace::putProperty(box, u"Width", *tenbrace::Variant(c.newWidth).get()),
              tenbrace::S_OK);
    ASSERT_EQ(tenbrace::putProperty(box, u"Height", *tenbrace::Variant(c.newHeight).get()),
              tenbrace::S_OK);

    HostControl* button = session.view().find(u"Button1");
    EXPECT_EQ(button->left(), c.left);
    EXPECT_EQ(button->top(), c.top);
    EXPECT_EQ(button->width(), c.width);
    EXPECT_EQ(button->height(), c.height);
    // The widget shows the same geometry at 15 twips per pixel.
    const QRect r = button->widget()->geometry();
    // Twips that are no whole number of pixels are rounded: 1120 / 15 is 74.67 and gives 75, and a
    // width of 1000 gives 67.
    EXPECT_EQ(r, QRect(qRound(c.left / 15.0), qRound(c.top / 15.0), qRound(c.width / 15.0),
                       qRound(c.height / 15.0)));
}

// The anchors' arithmetic is the layout's own table; these rows show a picture box bound by
// name, positions and a stretched size carried to pixels, and a binding to a button.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutOnRealWidgets,
    ::testing::Values(LayoutCase{"right and bottom", "", "Box", 5000, 4000, 1120, 1120, 1000, 375},
                      LayoutCase{"stretch both", "BoundTop = \"T\"\nBoundLeft = \"T\"\n", "Box",
                                 5000, 4000, 120, 120, 2000, 1375},
                      LayoutCase{"bound to a button: no layout", "", "Other", 5000, 4000, 120, 120,
                                 1000, 375}),
    [](const auto& info) { return host::testing::caseName(info.param.what); });

// One property read from a control or the form in a fixture file, with the number that code on the
// form would see.
struct UnitsCase {
    const char* what;
    const char* form;
    const char16_t* object; // empty: the form
    const char16_t* member;
    // A double for every row, since variantNumber turns the value that comes back into one
    // whatever number type it holds.
    double value;
};

void PrintTo(const UnitsCase& c, std::ostream* os)
{
    *os << c.what;
}

class LateBoundUnits : public HostWithLibrary, public ::testing::WithParamInterface<UnitsCase> {};

// The form's code, and its Anchorels, see a control's geometry in its container's units and a
// container's client area in its own.
TEST_P(LateBoundUnits, AreTheContainersOwn)
{
    const UnitsCase& c = GetParam();
    QString error;
    const auto file = loadFormFileWithText(QStringLiteral(FORMS_DIR "/") + c.form, &error);
    ASSERT_TRUE(file) << error.toStdString();
    FormSession session(file->form, loader_, SessionMode::Run, 96);
    ASSERT_TRUE(session.start(&error)) << error.toStdString();
    // An empty name starts with its terminating zero, so the test on the first character picks the
    // form itself.
    tenbrace::IDispatch* object =
        *c.object ? session.objects().control(c.object) : session.objects().form();
    ASSERT_TRUE(object);
    tenbrace::Variant value;
    ASSERT_EQ(tenbrace::getProperty(object, c.member, value.put()), tenbrace::S_OK);
    // Compared exactly: the expected values are whole numbers, and a result that is a fraction off
    // has to fail.
    EXPECT_EQ(tenbrace::variantNumber(*value.get()), c.value);
}

// A form's Width stays in twips whatever its scale mode: 5400, while its inside of 352 pixels is
// 5280 twips. The rows for boxes show that a container's units are its own: a twips box on a pixel
// form, and a control measured in pixels because its box is, though the form has a user scale.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LateBoundUnits,
    ::testing::Values(
        UnitsCase{"pixel form control", "pixels_utf8_crlf.frm", u"cmdClear", u"Left", 232},
        UnitsCase{"pixel form width", "pixels_utf8_crlf.frm", u"", u"ScaleWidth", 352},
        UnitsCase{"pixel form mode", "pixels_utf8_crlf.frm", u"", u"ScaleMode", 3},
        UnitsCase{"pixel form outer width", "pixels_utf8_crlf.frm", u"", u"Width", 5400},
        UnitsCase{"twips box mode", "pixels_utf8_crlf.frm", u"picLamp", u"ScaleMode", 1},
        // 4800 twips are 80 units of 60 from -50.
        UnitsCase{"user scale control", "user_scale_utf8_lf.frm", u"cmdGo", u"Left", 30},
        UnitsCase{"user scale control top", "user_scale_utf8_lf.frm", u"cmdGo", u"Top", 14},
        UnitsCase{"user scale size", "user_scale_utf8_lf.frm", u"lstItems", u"Height", 40},
        UnitsCase{"user scale form mode", "user_scale_utf8_lf.frm", u"", u"ScaleMode", 0},
        UnitsCase{"user scale form height", "user_scale_utf8_lf.frm", u"", u"ScaleHeight", 75},
        UnitsCase{"pixel box control", "user_scale_utf8_lf.frm", u"cmdStop", u"Width", 64},
        UnitsCase{"pixel box mode", "user_scale_utf8_lf.frm", u"picPanel", u"ScaleMode", 3},
        UnitsCase{"point form control", "points_cp1251_crlf.frm", u"cmdClose", u"Top", 216},
        UnitsCase{"point form width", "points_cp1251_crlf.frm", u"", u"ScaleWidth", 360},
        UnitsCase{"in a frame", "points_cp1251_crlf.frm", u"chkAll", u"Width", 1335}),
    [](const auto& info) { return host::testing::caseName(info.param.what); });

TEST_F(HostWithLibrary, ResizingTheWindowRunsTheFormsPass)
{
    // A1 has no lines of its own, so it takes its defaults and binds to the form. In pixels the
    // button starts at 320, 260 with a size of 70 x 25.
    const QByteArray text = "Begin Form F\nClientWidth = 6000\nClientHeight = 4500\n"
                            "Begin CommandButton Button1\nLeft = 4800\nTop = 3900\nWidth = 1050\n"
                            "Height = 375\nEnd\n"
                            "Begin Tenbrace.Anchorel A1\nEnd\nEnd\n";
    FormSession session(parse(text), loader_, SessionMode::Run, 96);
    QString error;
    ASSERT_TRUE(session.start(&error)) << error.toStdString();
    QWidget* window = session.view().window();
    window->show();
    // Grows from the size the window has now, so the expected shift is just the 30 and 20 added
    // here.
    window->resize(window->width() + 30, window->height() + 20);
    // The resize may reach the window as an event, so the queue is emptied before the geometry is
    // read.
    QCoreApplication::processEvents();
    // A fresh control anchors Button1 to the bottom-right corner.
    EXPECT_EQ(session.view().find(u"Button1")->widget()->geometry(),
              QRect(320 + 30, 260 + 20, 70, 25));
}

// Counts the moves a widget is told of.
class MoveCounter : public QObject {
public:
    int moves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison counts as 1 or 0. Qt sends a Move event only when the position really
        // changes, so setting the same place again adds nothing.
        moves += event->type() == QEvent::Move;
        // False lets the event go on to the widget; true would swallow it.
        return false;
    }
};

// The form's pass stretches the picture box, whose own control then moves the button inside it:
// both land where the anchors put them, and the button is moved once for its Left and Top.
TEST_F(HostWithLibrary, APassWithinAPassMovesEachWidgetOnce)
{
    // In pixels the box starts as 200 x 150 with the button at 100, 100 inside it. A1 stretches
    // the box with the form, and A2, bound to the box, keeps the button at its bottom-right
    // corner.
    const QByteArray text =
        "Begin Form F\nClientWidth = 6000\nClientHeight = 4500\n"
        "Begin PictureBox Box\nWidth = 3000\nHeight = 2250\n"
        "Begin CommandButton Button1\nLeft = 1500\nTop = 1500\nWidth = 900\nHeight = 300\nEnd\n"
        "End\n"
        "Begin Tenbrace.Anchorel A1\nBoundControls = \"Box;\"\nBoundTop = \"T\"\n"
        "BoundLeft = \"T\"\nEnd\n"
        "Begin Tenbrace.Anchorel A2\nBindTo = Box\nBoundControls = \"Button1;\"\nEnd\nEnd\n";
    FormSession session(parse(text), loader_, SessionMode::Run, 96);
    QString error;
    ASSERT_TRUE(session.start(&error)) << error.toStdString();
    QWidget* window = session.view().window();
    window->show();
    // Lets the events of the first showing pass before the counter is attached, so that only moves
    // caused by the resize are counted.
    QCoreApplication::processEvents();
    QWidget* button = session.view().find(u"Button1")->widget();
    MoveCounter counter;
    button->installEventFilter(&counter);

    window->resize(window->width() + 30, window->height() + 20);
    QCoreApplication::processEvents();

    // The box grows by 450 x 300 twips; the button keeps its gaps of 600 and 450 to its edges.
    EXPECT_EQ(session.view().find(u"Box")->widget()->geometry(), QRect(0, 0, 230, 170));
    EXPECT_EQ(button->geometry(), QRect(130, 120, 60, 20));
    // Left and Top both change here. A count of 2 would mean that the widget went through a place
    // between the old and the new one.
    EXPECT_EQ(counter.moves, 1);
}

TEST_F(HostWithLibrary, TheLibraryCanUnloadOnceTheFormIsClosed)
{
    {
        // The inner block ends the session, and with it the controls it made, before the library
        // is asked.
        FormSession session(parse(boxForm("")), loader_, SessionMode::Run, 96);
        QString error;
        ASSERT_TRUE(session.start(&error)) << error.toStdString();
    }
    // A library loaded twice in a process is one module with one set of counters, so the probe
    // asks the copy the session used as long as loader_ keeps it loaded.
    LoadedLibrary probe;
    ASSERT_TRUE(probe.load(TENBRACE_LIBRARY));
    const auto canUnload =
        reinterpret_cast<tenbrace::DllCanUnloadNowFn>(probe.symbol(tenbrace::kDllCanUnloadNow));
    ASSERT_TRUE(canUnload);
    EXPECT_EQ(canUnload(), tenbrace::S_OK) << "the host still holds an object of the library";
}

TEST(HostWithoutLibrary, AnUnregisteredClassGivesAClearMessage)
{
    application();
    // An empty registry: registerLibrary is not called, which is why this test does without the
    // fixture. The constructor accepts the form, and the failure shows only in start().
    TemporaryRegistry registry;
    ClassLoader loader;
    FormSession session(parse(boxForm("")), loader, SessionMode::Run, 96);
    QString error;
    EXPECT_FALSE(session.start(&error));
    EXPECT_TRUE(error.contains("\"Tenbrace.Anchorel\" is not registered")) << error.toStdString();
}

TEST(HostWithoutLibrary, ARegisteredLibraryThatIsGoneGivesAClearMessage)
{
    application();
    TemporaryRegistry registry;
    QTemporaryDir dir;
    const QString copy = dir.filePath("libtenbrace.so");
    ASSERT_TRUE(QFile::copy(TENBRACE_LIBRARY, copy));
    // The copy is registered and then deleted, so the registry names a file that is gone while the
    // real library stays in place for the other tests. The registration needs the file, so it has
    // to come before the removal.
    ASSERT_TRUE(runRegistration(copy, false).ok);
    ASSERT_TRUE(QFile::remove(copy));
    ClassLoader loader;
    FormSession session(parse(boxForm("")), loader, SessionMode::Run, 96);
    QString error;
    EXPECT_FALSE(session.start(&error));
    // The class is found this time and the load fails, so the message must differ from the one for
    // an unregistered class.
    EXPECT_TRUE(error.contains("cannot be loaded")) << error.toStdString();
}

TEST(Registration, MissingLibraryOrEntryPointFailsWithAMessage)
{
    EXPECT_FALSE(runRegistration("/nonexistent/libnothing.so", false).ok);
    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.so");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists and has the right ending, but the system's loader cannot take it as a
    // library; the path above has no file at all.
    f.write("not a library");
    f.close();
    const RegistrationOutcome outcome = runRegistration(junk, false);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains("failed to load")) << outcome.message.toStdString();
}

// The design flow: the page in the frame, a flag ticked, Apply, save.
TEST_F(HostWithLibrary, DesignEditsThePageAndSavesOnlyWhatDiffersFromTheDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("form.frm");
    const QByteArray text = "Begin Form F\nBegin CommandButton Button1\nEnd\n"
                            "Begin Tenbrace.Anchorel A1\nEnd\nEnd\n";
    // Design mode, in contrast to the layout tests: the control is there to be edited and saved.
    FormSession session(parse(text), loader_, SessionMode::Design, 96);
    QString error;
    ASSERT_TRUE(session.start(&error)) << error.toStdString();
    const AnchorelInstance* a = session.anchorel(u"A1");
    ASSERT_TRUE(a);
    const auto pages = propertyPagesOf(a->object.get());
    ASSERT_EQ(pages.size(), 1u);
    {
        // The frame lives only in this block, so it and its page are gone before the form is
        // saved.
        PropertyFrame frame;
        ASSERT_TRUE(frame.openPage(loader_, pages[0], {a->object}, &error)) << error.toStdString();
        frame.show();
        // Apply stays disabled until the page reports a change, goes on with the click on the box
        // and off again once the change is applied.
        EXPECT_FALSE(frame.applyButton()->isEnabled());
        // The page's widgets are found by object name, so renaming the check box in the page
        // breaks this lookup.
        auto* top = frame.pageArea()->findChild<QCheckBox*>("ChTop");
        ASSERT_TRUE(top);
        QTest::mouseClick(top, Qt::LeftButton);
        EXPECT_TRUE(frame.applyButton()->isEnabled()) << "a ticked box marks the page changed";
        QTest::mouseClick(frame.applyButton(), Qt::LeftButton);
        EXPECT_FALSE(frame.applyButton()->isEnabled());
        // Nothing is left to apply at this point; OK only has to close the frame as accepted.
        QTest::mouseClick(frame.okButton(), Qt::LeftButton);
        EXPECT_EQ(frame.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(session.modified());
    const auto saved = session.savedForm(&error);
    ASSERT_TRUE(saved) << error.toStdString();
    ASSERT_TRUE(saveFormFile(path, *saved, &error)) << error.toStdString();

    // Read back from the disk, so the saved form also passes through the writer and the reader.
    const auto reread = loadFormFile(path, &error);
    ASSERT_TRUE(reread) << error.toStdString();
    // A1 started with an empty bag, and the page has applied its properties. Only the ticked one
    // differs from its default, so it is the only entry saved.
    const QList<BagEntry> expected = {{"BoundTop", QString("T")}};
    // Index 1 is A1; the button comes first in the file.
    EXPECT_EQ(reread->children[1].bag, expected);
}

TEST_F(HostWithLibrary, CancelInDesignLeavesTheControlUnchanged)
{
    // The file sets one flag itself, so the test can tell a control left alone from one put back
    // to its defaults.
    const QByteArray text =
        "Begin Form F\nBegin Tenbrace.Anchorel A1\nBoundRight = \"F\"\nEnd\nEnd\n";
    FormSession session(parse(text), loader_, SessionMode::Design, 96);
    QString error;
    ASSERT_TRUE(session.start(&error)) << error.toStdString();
    const AnchorelInstance* a = session.anchorel(u"A1");
    {
        PropertyFrame frame;
        ASSERT_TRUE(
            frame.openPage(loader_, propertyPagesOf(a->object.get()).at(0), {a->object}, &error));
        // The click changes only the page. Apply is never pressed, so Cancel drops the change
        // before it reaches the control.
        QTest::mouseClick(frame.pageArea()->findChild<QCheckBox*>("ChLeft"), Qt::LeftButton);
        QTest::mouseClick(frame.cancelButton(), Qt::LeftButton);
    }
    EXPECT_FALSE(session.modified());
    const auto saved = session.savedForm(&error);
    ASSERT_TRUE(saved);
    const QList<BagEntry> expected = {{"BoundRight", QString("F")}};
    // The flag from the file is still there and nothing for BoundLeft has joined it.
    EXPECT_EQ(saved->children[0].bag, expected);
}

} // namespace

// BindTo naming the form itself binds to the form, as an empty BindTo does.
namespace {

TEST_F(HostWithLibrary, BindToTheFormsOwnNameLaysOutOnTheForm)
{
    // "form1" differs from Form1 in case alone and must still name the form. No control has that
    // name, so the lookup has to consider the form as well.
    const QByteArray text = "Begin Form Form1\nClientWidth = 6000\nClientHeight = 4500\n"
                            "Begin CommandButton Button1\nLeft = 4800\nTop = 3900\nWidth = 1050\n"
                            "Height = 375\nEnd\n"
                            "Begin Tenbrace.Anchorel A1\nBindTo = form1\nEnd\nEnd\n";
    FormSession session(parse(text), loader_, SessionMode::Run, 96);
    QString error;
    ASSERT_TRUE(session.start(&error)) << error.toStdString();
    QWidget* window = session.view().window();
    window->show();
    window->resize(window->width() + 30, window->height() + 20);
    QCoreApplication::processEvents();
    // The same numbers as with an empty BindTo: 4800 and 3900 twips are 320 and 260 pixels, and
    // the button follows the corner by 30 and 20.
    EXPECT_EQ(session.view().find(u"Button1")->widget()->geometry(),
              QRect(320 + 30, 260 + 20, 70, 25));
}

} // namespace
