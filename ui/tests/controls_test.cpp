/*
 * Checks the helpers that give Qt widgets their click, selection, locking and labelling rules.
 * Each test builds its own widgets, drives them through program calls or QTest's simulated mouse
 * and keys, and compares the widget's state or a record kept by the handlers. The expectations
 * separate what the operator does from what the program sets, since the two do not run handlers in
 * the same cases.
 */
#include "ui/controls.h"
#include "ui/testing/recording_services.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CheckBox, ClickHandlerRunsForOperatorAndProgramChangesOfValue)
{
    QWidget top;
    auto* box = ui::makeControl<QCheckBox>(&top, "CheckData", QStringLiteral("Изменение даты"));
    top.show();
    int clicks = 0;
    ui::onCheckClick(box, [&] { ++clicks; });

    ui::setCheckValue(box, 1);
    EXPECT_EQ(ui::checkValue(box), 1);
    EXPECT_EQ(clicks, 1);
    // Writes 1 over 1: the count stays at 1, so a handler may set its own box again without
    // running itself once more.
    ui::setCheckValue(box, 1);
    EXPECT_EQ(clicks, 1) << "setting the value it already has is no change";
    // The operator's click takes the value from 1 back to 0, a real change, and the count goes to
    // 2.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(ui::checkValue(box), 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(box->objectName(), QStringLiteral("CheckData"));
}

TEST(OptionButton, ClickHandlerRunsOnlyForTheOptionThatBecomesSelected)
{
    QGroupBox frame;
    auto* a = ui::makeControl<QRadioButton>(&frame, "comm1", QStringLiteral("Com1"));
    auto* b = ui::makeControl<QRadioButton>(&frame, "comm2", QStringLiteral("Com2"));
    // Selected before the handlers are attached, so this selection leaves no entry in the list.
    b->setChecked(true);
    QStringList clicked;
    ui::onOptionClick(a, [&] { clicked << QStringLiteral("comm1"); });
    ui::onOptionClick(b, [&] { clicked << QStringLiteral("comm2"); });

    // Both options toggle here, as radio buttons with the same parent exclude each other, but only
    // the one that gains the selection may report a click.
    a->setChecked(true);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("comm1")});
    EXPECT_FALSE(b->isChecked()) << "one option selected per frame";
}

TEST(OptionButton, EveryClickOfTheOperatorRunsTheHandlerOnceAlsoOnTheSelectedOption)
{
    QGroupBox frame;
    frame.resize(200, 100);
    auto* a = ui::makeControl<QRadioButton>(&frame, "TT1", QStringLiteral("1-тарифный"));
    auto* b = ui::makeControl<QRadioButton>(&frame, "TT2", QStringLiteral("2-тарифный"));
    a->setGeometry(10, 10, 150, 20);
    b->setGeometry(10, 40, 150, 20);
    frame.show();
    QStringList clicked;
    ui::onOptionClick(a, [&] { clicked << a->objectName(); });
    ui::onOptionClick(b, [&] { clicked << b->objectName(); });
    // Clicks 8 pixels from the left edge, on the round indicator. QTest's default is the centre of
    // the 150-pixel-wide option, which can lie beyond its text, where a radio button takes no
    // click.
    const auto mouseClick = [](QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    };

    // Two mouse clicks and the space bar give three TT1, though the option is already selected
    // after the first. Then b gives TT2, setChecked() on the selected b gives nothing, and
    // a->click() adds the last TT1.
    mouseClick(a);
    mouseClick(a);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Space);
    mouseClick(b);
    b->setChecked(true);
    a->click();
    EXPECT_EQ(clicked, QStringList({"TT1", "TT1", "TT1", "TT2", "TT1"}))
        << "setting the Value it already has is no click";
    EXPECT_TRUE(a->isChecked());
}

TEST(Frame, DisabledFrameBlocksChildrenWhoKeepTheirOwnSetting)
{
    QGroupBox frame;
    auto* on = new QPushButton(&frame);
    auto* off = new QPushButton(&frame);
    // Set on the button itself, so Qt remembers it apart from the state that comes down from the
    // frame.
    off->setEnabled(false);

    frame.setEnabled(false);
    EXPECT_FALSE(on->isEnabled());
    // isEnabled() mixes in the state of the parents; enabledFlag() must give the control's own
    // setting, here still true.
    EXPECT_TRUE(ui::enabledFlag(on));

    frame.setEnabled(true);
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled()) << "a control disabled on its own stays so";
}

TEST(MouseClick, OnlyAClickOnTheWidgetItselfCounts)
{
    QGroupBox frame;
    frame.resize(200, 200);
    auto* label = new QLabel(QStringLiteral("text"), &frame);
    label->setGeometry(10, 10, 50, 20);
    frame.show();
    int clicks = 0;
    ui::onMouseClick(&frame, [&] { ++clicks; });

    // A plain label ignores the mouse, so Qt offers its click to the frame next; that must not
    // count.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 0) << "a label's click is not the frame's";
    // The point (150, 150) lies outside the label, which covers x 10 to 59 and y 10 to 29, so only
    // the button decides here.
    QTest::mouseClick(&frame, Qt::RightButton, {}, QPoint(150, 150));
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&frame, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(clicks, 1);
}

// One write to the list box and the text read back after it; an empty read means that no item is
// selected.
struct ListTextCase {
    const char* name;
    const char* written;
    const char* read;
};

// GoogleTest finds this by its name and signature and prints the case's name in messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const ListTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListBoxText : public ::testing::TestWithParam<ListTextCase> {};

TEST_P(ListBoxText, WritingSelectsTheItemWithThatText)
{
    QListWidget list;
    list.addItems({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")});
    // Starts from a selected T2, so that a write without a match has a selection to clear: after
    // "T9" the list must read empty, not "T2".
    ui::setListText(&list, QStringLiteral("T2"));
    ui::setListText(&list, QString::fromUtf8(GetParam().written));
    EXPECT_EQ(ui::listText(&list), QString::fromUtf8(GetParam().read));
}

// The lambda makes the case's name the suffix of the test's name, so names must be unique and hold
// only letters, digits or underscores. OtherCase shows that the match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxText,
                         ::testing::Values(ListTextCase{"Last", "T3", "T3"},
                                           ListTextCase{"First", "T1", "T1"},
                                           ListTextCase{"Absent", "T9", ""},
                                           ListTextCase{"OtherCase", "t3", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListBox, NothingSelectedReadsEmpty)
{
    QListWidget list;
    // Adding items selects none of them, so this list has text but no choice yet.
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(ui::listText(&list).isEmpty());
}

TEST(TextBox, LockedBoxRefusesTypingButKeepsProgramText)
{
    QLineEdit box;
    box.show();
    ui::setLocked(&box, true);
    QTest::keyClicks(&box, "12");
    EXPECT_TRUE(box.text().isEmpty());
    // Text set by the program passes the lock and leaves the cursor at its end, which is why the
    // "1" typed after unlocking gives "20091".
    box.setText(QStringLiteral("2009"));
    ui::setLocked(&box, false);
    QTest::keyClicks(&box, "1");
    EXPECT_EQ(box.text(), QStringLiteral("20091"));
}

TEST(TextBox, MaxLengthLimitsTypingAndZeroMeansNoLimit)
{
    QLineEdit box;
    box.show();
    ui::setMaxLength(&box, 2);
    QTest::keyClicks(&box, "123");
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    // A QLineEdit given a maximum length of 0 would hold no text; here 0 must lift the limit, so
    // "12" stays and grows to "123456".
    ui::setMaxLength(&box, 0);
    QTest::keyClicks(&box, "3456");
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
}

TEST(TextBox, PasswordCharacterHidesTheTextButKeepsIt)
{
    QLineEdit box;
    ui::setPasswordChar(&box, QLatin1Char('*'));
    box.setText(QStringLiteral("817350"));
    EXPECT_EQ(box.echoMode(), QLineEdit::Password);
    // The mask character comes from the style and not from the line edit, so the style is asked on
    // behalf of this box.
    EXPECT_EQ(box.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &box),
              int('*'));
    EXPECT_EQ(box.text(), QStringLiteral("817350"));
}

TEST(Label, LabelNamesItsBoxForScreenReadersAndFocus)
{
    QWidget top;
    // The "&" marks the shortcut letter and the colon is punctuation; the accessible name must
    // hold neither.
    auto* label = new QLabel(QStringLiteral("&User Name:"), &top);
    auto* box = new QLineEdit(&top);
    ui::labelFor(label, box);
    EXPECT_EQ(label->buddy(), box);
    EXPECT_EQ(box->accessibleName(), QStringLiteral("User Name"));
}

} // namespace
