/*
 * Loads the main window from chosen settings and checks what the load makes of them: ticks,
 * enabled buttons, the selected port and the window's place. Most tests store a row of seven
 * header values, start the run up to the main window and then read the controls, the window's
 * members or the file. Others check the window itself, namely layout, names for screen readers,
 * captions, tool tips and the button handlers.
 */
#include "window_fixture.h"

#include "ui/controls.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <ostream>
#include <string>

namespace shell::testing {
namespace {

// Adds nothing to WindowFixture; it names the suite and is the base of the parameterized fixtures
// below.
class MainWindowLoad : public WindowFixture {};

struct FlagCase {
    int stored;
    bool ticked;
};

void PrintTo(const FlagCase& c, std::ostream* os)
{
    *os << "Stored" << c.stored;
}

class StoredFlag : public MainWindowLoad, public ::testing::WithParamInterface<FlagCase> {};

// Fields 0, 1, 3 and 4 all hold the case's value; 2 clears a box and everything else ticks it.
TEST_P(StoredFlag, TwoClearsEveryOtherValueTicks)
{
    const int v = GetParam().stored;
    // The fields that stay at 2 are not under test; the sixth value is the port, which StoredPort
    // varies.
    storeSettings({v, v, 2, v, v, 2, 2});
    startToMainWindow();
    const bool on = GetParam().ticked;
    EXPECT_EQ(main().CheckData->isChecked(), on);
    EXPECT_EQ(main().CheckRead->isChecked(), on);
    EXPECT_EQ(main().CheckCLR->isChecked(), on);
    EXPECT_EQ(main().SummerHour->isChecked(), on);
    EXPECT_EQ(ui::enabledFlag(main().TarEdit), on);
    EXPECT_EQ(ui::enabledFlag(main().QwData), on);
    EXPECT_EQ(ui::enabledFlag(main().CLR), on);
    EXPECT_TRUE(main().Frame2->isEnabled()) << "the load never touches Frame2";
}

// 2 is the only value that clears. 0 and 3 lie on either side of the usual pair, and 255 is the
// largest value a byte can hold.
INSTANTIATE_TEST_SUITE_P(Values, StoredFlag,
                         ::testing::Values(FlagCase{2, false}, FlagCase{1, true}, FlagCase{0, true},
                                           FlagCase{3, true}, FlagCase{255, true}),
                         [](const auto& info) {
                             return "Stored" + std::to_string(info.param.stored);
                         });

TEST_F(MainWindowLoad, ChangedBoxStoresItsOwnValueBack)
{
    // Ticking CheckData from a stored 5 runs its click handler, which stores 1.
    storeSettings({5, 2, 2, 2, 1, 2, 2});
    startToMainWindow();
    // Starting from 5 makes the write visible: with a stored 1, a rewritten field would look the
    // same as an untouched one.
    EXPECT_EQ(windows.Form2.DataCheck, 1);
    EXPECT_EQ(storedField(DataCheckField), 1);
}

TEST_F(MainWindowLoad, NewFileIsReadWithoutBeingRewritten)
{
    startRun(windows);
    // No settings were stored, so the run made this file itself. The bytes are taken before the
    // key closes the splash and loads the main window.
    const QByteArray created = fileBytes();
    QTest::keyClick(windows.Form1.widget(), Qt::Key_Return);
    EXPECT_EQ(fileBytes(), created);
    EXPECT_EQ(windows.Form2.com, 2);
    EXPECT_EQ(windows.Form2.SummerHourCheck, 1);
    // The box is ticked although the bytes compared above did not change, so ticking it did not
    // lead to a rewrite with other content.
    EXPECT_TRUE(main().SummerHour->isChecked());
}

// stored is the port in the file, selected the number of the option that should be checked.
struct PortCase {
    int stored;
    int selected;
};

void PrintTo(const PortCase& c, std::ostream* os)
{
    *os << "Stored" << c.stored;
}

class StoredPort : public MainWindowLoad, public ::testing::WithParamInterface<PortCase> {};

TEST_P(StoredPort, PortOutsideOneToFourLeavesCom2)
{
    storeSettings({2, 2, 2, 2, 1, GetParam().stored, 2});
    startToMainWindow();
    // All four options are looked at, so a second checked one would fail as well.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(windows.Form2.commOption(n)->isChecked(), n == GetParam().selected)
            << "comm" << n;
    // The member keeps the stored number even when no option matches it. A stored 200 shows comm2
    // as checked while com stays 200, so the fallback must not run storePort(), which would set
    // com to 2.
    EXPECT_EQ(windows.Form2.com, GetParam().stored);
}

// 0 and 5 are the nearest values outside the valid range.
INSTANTIATE_TEST_SUITE_P(Values, StoredPort,
                         ::testing::Values(PortCase{1, 1}, PortCase{2, 2}, PortCase{3, 3},
                                           PortCase{4, 4}, PortCase{0, 2}, PortCase{5, 2},
                                           PortCase{200, 2}),
                         [](const auto& info) {
                             return "Stored" + std::to_string(info.param.stored);
                         });

TEST_F(MainWindowLoad, HidesSummerHourLocksThePanelAndPlacesTheWindow)
{
    // The flags are stored as ticked here, and the panel must still come up locked.
    storeSettings({1, 1, 2, 1, 1, 3, 2});
    startToMainWindow();
    // isVisibleTo() asks whether the box would show if Frame7 did, so the answer does not depend
    // on whether the containers are on screen.
    EXPECT_FALSE(main().SummerHour->isVisibleTo(main().Frame7));
    EXPECT_FALSE(ui::enabledFlag(main().SummerHour));
    EXPECT_FALSE(main().Frame7->isEnabled());
    EXPECT_FALSE(main().change->isVisibleTo(main().Frame7));
    EXPECT_FALSE(main().WrData->isVisibleTo(main().Frame3));
    EXPECT_FALSE(main().WrDataCancel->isVisibleTo(main().Frame3));
    // The position is rounded to whole pixels, so it may be off by up to one pixel's worth of
    // twips.
    EXPECT_NEAR(windows.Form2.left(), 2300, ui::pixelsToTwipsX(1));
    EXPECT_NEAR(windows.Form2.top(), 2000, ui::pixelsToTwipsY(1));
}

TEST_F(MainWindowLoad, EveryControlFitsInsideItsContainer)
{
    startToMainWindow();
    QWidget* top = windows.Form2.widget();
    for (QWidget* w : top->findChildren<QWidget*>()) {
        // Separate windows are not placed inside a parent, hidden controls cannot be seen to
        // overlap, and widgets without an object name are not among the controls checked here.
        if (w->isWindow() || !w->isVisibleTo(top) || w->objectName().isEmpty())
            continue;
        // geometry() is relative to the parent, so the parent's area starts at 0, 0 here.
        const QRect inParent(QPoint(), w->parentWidget()->size());
        EXPECT_TRUE(inParent.contains(w->geometry())) << qPrintable(w->objectName());
    }
}

TEST_F(MainWindowLoad, EveryValueBoxHasAnAccessibleName)
{
    startToMainWindow();
    for (QLineEdit* box : windows.Form2.widget()->findChildren<QLineEdit*>())
        EXPECT_FALSE(box->accessibleName().isEmpty()) << qPrintable(box->objectName());
    // The first and last of the weekday boxes, Monday and Sunday, are checked by their exact
    // names.
    EXPECT_EQ(main().Text1->accessibleName(), QStringLiteral("Понедельник"));
    EXPECT_EQ(main().Text7->accessibleName(), QStringLiteral("Воскресенье"));
    EXPECT_FALSE(main().SummerHr->accessibleName().isEmpty());
    EXPECT_EQ(main().Day->accessibleName(), QStringLiteral("День"))
        << "a row label must not rename the box it leads to";
}

// A screen reader names the group of a box only through the box's own name, so no two value
// boxes share one: the switching time and the energy of T1 are told apart.
TEST_F(MainWindowLoad, NoTwoValueBoxesShareAnAccessibleName)
{
    startToMainWindow();
    // Maps each name to the box that had it first, so that a failure can tell both boxes.
    QHash<QString, QString> owners;
    for (QLineEdit* box : windows.Form2.widget()->findChildren<QLineEdit*>()) {
        const QString name = box->accessibleName();
        EXPECT_FALSE(owners.contains(name))
            << qPrintable(box->objectName()) << " and " << qPrintable(owners.value(name))
            << " are both " << qPrintable(name);
        owners.insert(name, box->objectName());
    }
    EXPECT_EQ(main().TimeT1->accessibleName(), QStringLiteral("Время включения T1"));
    EXPECT_EQ(main().Tar4->accessibleName(), QStringLiteral("Потребление T4"));
}

TEST_F(MainWindowLoad, EveryLabelLeadsToItsBox)
{
    startToMainWindow();
    // This covers each QLabel in the window, so one added for decoration alone would fail too.
    for (QLabel* label : windows.Form2.widget()->findChildren<QLabel*>())
        EXPECT_NE(label->buddy(), nullptr) << qPrintable(label->objectName());
}

TEST_F(MainWindowLoad, ButtonHooksRunTheHandlerSetAtTheTimeOfTheClick)
{
    QStringList ran;
    // Set before the window is loaded, unlike the two handlers set further down.
    windows.Form2.handlers.MyRead = [&] { ran << QStringLiteral("first MyRead"); };
    startToMainWindow();
    click(main().MyRead);
    // Replaced and newly set while the window is up: a window that copied its handlers at
    // load would run the first MyRead again and miss Command1.
    windows.Form2.handlers.MyRead = [&] { ran << QStringLiteral("second MyRead"); };
    windows.Form2.handlers.Command1 = [&] { ran << QStringLiteral("Command1"); };
    click(main().MyRead);
    click(main().Command1);
    click(main().Command2); // no handler: nothing happens
    EXPECT_EQ(ran, (QStringList{"first MyRead", "second MyRead", "Command1"}));
}

// name is the control's object name, and both texts are UTF-8. An empty toolTip means that the
// control must have none.
struct TextCase {
    const char* name;
    const char* caption;
    const char* toolTip;
};

void PrintTo(const TextCase& t, std::ostream* os)
{
    *os << t.name;
}

class ControlTexts : public MainWindowLoad, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ControlTexts, CaptionAndToolTip)
{
    const TextCase& t = GetParam();
    startToMainWindow();
    QWidget* control = windows.Form2.widget()->findChild<QWidget*>(QLatin1String(t.name));
    // Stops the test here, because the lines below use the pointer.
    ASSERT_TRUE(control);
    // The three widget classes share no common getter for their text. A control of another class
    // leaves the caption empty and fails against a case that expects one.
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        caption = button->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
        caption = label->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        caption = frame->title();
    EXPECT_EQ(caption, QString::fromUtf8(t.caption));
    // An unset tool tip is a null QString, which Qt treats as equal to an empty one.
    EXPECT_EQ(control->toolTip(), QString::fromUtf8(t.toolTip));
}

// Captions are compared character by character, so the uneven spaces in the one for TarEdit count.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlTexts,
    ::testing::Values(
        TextCase{"QwData", "Ред. Даты", "Кнопка для редактирования даты"},
        TextCase{"WrData", "Записать", ""}, TextCase{"WrDataCancel", "Отмена", ""},
        TextCase{"Command2", "Применить", ""}, TextCase{"CLR", "Обнулить", ""},
        TextCase{"TarEdit", "И  З   М  Е  Н  И  Т  Ь",
                 "Кнопка редактирования тарифного расписания"},
        TextCase{"lblSummerHr", "Автоматический переход на летнее время и обратно", ""},
        TextCase{"ChengSetting", "Изменить настройки", "Кнопка изменения настроек программы"},
        TextCase{"MyRead", "Считывать текущие данные", "Кнопка считывания показаний счетчика"},
        TextCase{"Command1", "Считывать время/дата", ""}, TextCase{"ExitProg", "ВЫХОД", ""},
        TextCase{"Frame6", "Порт", "Настройка коммуникационного порта"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowLoad, TarEditShowsTheGridAndDisablesTheMainWindow)
{
    // The second value is CheckRead's. Stored as 1 it leaves TarEdit enabled; with a 2 the button
    // would be disabled and the click would do nothing.
    storeSettings({2, 1, 2, 2, 1, 2, 2});
    startToMainWindow();
    click(main().TarEdit);
    EXPECT_TRUE(grid.isVisible());
    EXPECT_FALSE(windows.Form2.isEnabled());
}

} // namespace
} // namespace shell::testing
