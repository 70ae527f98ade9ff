/*
 * Drives the grid window through its controls with simulated clicks and keys, then checks what it
 * shows, what it asks of the main window and which bytes it hands over for writing. The fixture
 * fills the window's links with lambdas that answer from its own fields or record the call there.
 * A test sets the reading and the main window's times first, then shows the grid, because loading
 * is what copies them into the controls. Tables cover control places, presets, time faults and the
 * ways of closing.
 */
#include "tariff/grid_window.h"
#include "ui/controls.h"
#include "ui/testing/recording_services.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace tariff {
namespace {

// Spelled out apart from kScheduleWrittenText, so a changed wording there makes these tests fail.
const QString kWritten = QStringLiteral("Данные успешно записаны");

// The grid window over a stand-in main window that records what the grid asks of it.
class GridWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A handler that does nothing stays in place while the grid comes and goes; TearDown
        // unsets it after the unload has settled.
        ui::setRunEndHandler([] {});
        // k runs from 1 to 4, hence the - 1; at() throws if the grid asks for any other box.
        grid.links.switchingTimeText = [this](int k) { return mainTimes.at(k - 1); };
        grid.links.setTariffInput = [this](qint16 l) { tariffInputs.append(l); };
        grid.links.enableMainWindow = [this](bool on) { mainEnabled.append(on); };
        grid.links.focusMyRead = [this] { ++myReadFocused; };
        // The bytes are kept as spaced hex text, which makes a mismatch readable. They are
        // recorded before the result is returned, so a refused write still counts as tried.
        grid.links.writeSchedule = [this](const ScheduleRecord& record) {
            written.append(buildScheduleRecord(record).toHex(' '));
            return portOpens;
        };
    }

    // The unload calls enableMainWindow and focusMyRead, whose lambdas write to the fixture's
    // fields, so it is done here while those are still alive.
    void TearDown() override
    {
        grid.unload();
        ui::testing::settle();
        ui::setRunEndHandler({});
    }

    // Asks the window on each call instead of keeping pointers, which matters in a test that
    // closes the grid and shows it again.
    GridControls& c() { return grid.controls(); }

    // A row's four cells as they read, zone 1 first.
    QStringList row(int day)
    {
        QStringList texts;
        // days() returns by value, so the result is held in a local. Looping straight over one row
        // of the temporary would leave the loop with a dangling reference.
        const auto days = c().days();
        for (QListWidget* cell : days.at(day))
            texts << ui::listText(cell);
        return texts;
    }

    QStringList times()
    {
        QStringList texts;
        for (QLineEdit* box : c().timeBoxes())
            texts << box->text();
        return texts;
    }

    void setTimes(const std::array<const char*, 4>& texts)
    {
        for (int k = 0; k < 4; ++k)
            c().timeBoxes()[k]->setText(QString::fromUtf8(texts[k]));
    }

    // Qt accepts a click on a radio button only over its indicator and text. The centre of a wide
    // button with a short text can miss both, so the click goes 8 pixels from the left edge.
    static void click(QWidget* w)
    {
        if (qobject_cast<QRadioButton*>(w))
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        else
            QTest::mouseClick(w, Qt::LeftButton);
    }

    ui::testing::RecordingMessageBox messages;
    // What the boxes TimeT1 to TimeT4 are taken to read, t1 first; empty unless a test fills them.
    std::array<QString, 4> mainTimes;
    // One entry for each day byte the grid decodes, in the order of decoding.
    QList<qint16> tariffInputs;
    QList<bool> mainEnabled;
    int myReadFocused = 0;
    // What the writeSchedule link returns; false plays a port that did not open.
    bool portOpens = true;
    QList<QByteArray> written;
    // Declared last, so it is destroyed first, while the fields its links refer to still exist.
    GridWindow grid;
};

const QStringList kAllT1{"T1", "T1", "T1", "T1"};

// Place and size in twips, relative to the parent widget: TT1 at 120, 240 is measured inside
// Frame66, not from the window's corner.
struct Place {
    const char* name;
    int index; // place in a control array; -1 for a single control
    int left;
    int top;
    int width;
    int height;
};

void PrintTo(const Place& p, std::ostream* os)
{
    *os << p.name;
    if (p.index >= 0)
        *os << "(" << p.index << ")";
}

class GridPlaces : public GridWindowTest, public ::testing::WithParamInterface<Place> {};

TEST_P(GridPlaces, ControlSitsAtItsDesignPlace)
{
    const Place& p = GetParam();
    QWidget* found = nullptr;
    // The four cells of a day share one object name, so the name alone finds all of them and the
    // "Index" property picks the one meant. Single controls carry -1 and are taken by name.
    for (QWidget* w : grid.widget()->findChildren<QWidget*>(QLatin1String(p.name))) {
        if (p.index < 0 || w->property("Index").toInt() == p.index)
            found = w;
    }
    ASSERT_TRUE(found);
    const QRect g = found->geometry();
    // The expected numbers are multiples of 15 twips, which is one pixel at 96 dpi, so at that
    // resolution the conversion back from pixels loses nothing.
    EXPECT_EQ(ui::pixelsToTwipsX(g.x()), p.left);
    EXPECT_EQ(ui::pixelsToTwipsY(g.y()), p.top);
    EXPECT_EQ(ui::pixelsToTwipsX(g.width()), p.width);
    EXPECT_EQ(ui::pixelsToTwipsY(g.height()), p.height);
}

// The cells step 840 twips across for each zone and 480 down for each day. Thu is the fourth row,
// so its top is 840 + 3 * 480 = 2280, and its zone 2 starts at 1560 + 840 = 2400.
INSTANTIATE_TEST_SUITE_P(
    Controls, GridPlaces,
    ::testing::Values(
        Place{"Label8", -1, 240, 120, 1695, 615}, Place{"Text1", -1, 1560, 360, 615, 285},
        Place{"Text2", -1, 2400, 360, 615, 285}, Place{"Text3", -1, 3240, 360, 615, 285},
        Place{"Text4", -1, 4080, 360, 615, 285}, Place{"Label1", -1, 240, 960, 1095, 255},
        Place{"Label7", -1, 240, 3840, 1095, 255}, Place{"Mon", 0, 1560, 840, 615, 255},
        Place{"Mon", 3, 4080, 840, 615, 255}, Place{"Thu", 1, 2400, 2280, 615, 255},
        Place{"Sun", 0, 1560, 3720, 615, 255}, Place{"Sun", 3, 4080, 3720, 615, 255},
        Place{"Frame66", -1, 5040, 240, 1815, 1695}, Place{"TT1", -1, 120, 240, 1575, 255},
        Place{"TT4", -1, 120, 1320, 1575, 255}, Place{"WrTar", -1, 5040, 2040, 1815, 615},
        Place{"Command2", -1, 5040, 2760, 1815, 615}, Place{"Command3", -1, 5040, 3480, 1815, 615},
        // ruling: first and last across, the short one at the top, then the uprights
        Place{"Line1", -1, 120, 720, 4680, 15}, Place{"Line8", -1, 120, 4080, 4680, 15},
        Place{"Line9", -1, 2040, 240, 2760, 15}, Place{"Line10", -1, 120, 720, 15, 3360},
        Place{"Line11", -1, 1440, 360, 15, 3720}, Place{"Line12", -1, 2280, 240, 15, 3840},
        Place{"Line15", -1, 4800, 240, 15, 3840}),
    [](const auto& info) {
        const Place& p = info.param;
        // The index is added for cells because Mon 0 and Mon 3 would otherwise give the same test
        // name.
        return std::string(p.name) + (p.index >= 0 ? "_" + std::to_string(p.index) : "");
    });

TEST_F(GridWindowTest, WindowIsResizableCentredAndCarriesItsTexts)
{
    grid.show();
    QWidget* top = grid.widget();
    EXPECT_EQ(top->objectName(), QStringLiteral("Form3"));
    EXPECT_EQ(top->windowTitle(), QStringLiteral("Тарифная сетка"));
    EXPECT_EQ(ui::pixelsToTwipsX(top->width()), 6930);
    EXPECT_EQ(ui::pixelsToTwipsY(top->height()), 4335);
    EXPECT_NE(top->minimumSize(), top->maximumSize()) << "default border: resizable";
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint offCentre = top->frameGeometry().center() - screenCentre;
    EXPECT_LE(std::abs(offCentre.x()), 3) << "the window system may nudge it by its border";
    EXPECT_LE(std::abs(offCentre.y()), 3);

    const std::array<QLabel*, 8> labels{c().Label1, c().Label2, c().Label3, c().Label4,
                                        c().Label5, c().Label6, c().Label7, c().Label8};
    const std::array<const char*, 8> labelTexts{
        "Понедельник", "Вторник", "Среда",       "Четверг",
        "Пятница",     "Субота",  "Воскресение", "Время переключения тарифов"};
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text(), QString::fromUtf8(labelTexts[i])) << "Label" << i + 1;
    EXPECT_EQ(c().Frame66->title(), QStringLiteral("Тарифные режимы"));
    EXPECT_EQ(c().TT3->text(), QStringLiteral("3-тарифный"));
    EXPECT_EQ(c().WrTar->text(), QStringLiteral("Записать"));
    EXPECT_EQ(c().Command2->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(c().Command3->text(), QStringLiteral("ОК"));
    EXPECT_EQ(c().TT1->parentWidget(), c().Frame66);
    EXPECT_EQ(c().Text2->toolTip(), QStringLiteral("ЧЧ:ММ"));
    // The mask leaves out the vertical flags that the alignment also carries.
    EXPECT_EQ(c().Text2->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QListWidget* cell = c().Fri[2];
    EXPECT_EQ(cell->toolTip(),
              QStringLiteral("Выберите тариф с помощью стрелок и выделите его мышкой"));
    ASSERT_EQ(cell->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cell->item(i)->text(), QStringLiteral("T%1").arg(i + 1));

    c().Text1->clear();
    c().Text1->setFocus();
    QTest::keyClicks(c().Text1, "12:345");
    EXPECT_EQ(c().Text1->text(), QStringLiteral("12:34")) << "five characters at most";
}

TEST_F(GridWindowTest, OpensBeforeAnyReadingWithT1EverywhereAndEmptyTimes)
{
    grid.show();
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(row(d), kAllT1) << "day " << d;
    EXPECT_EQ(times(), QStringList({"", "", "", ""}));
    // All seven days are decoded even without a reading, each as byte 0, which is T1 in the four
    // zones.
    EXPECT_EQ(tariffInputs, QList<qint16>({0, 0, 0, 0, 0, 0, 0}));
    for (QRadioButton* mode : {c().TT1, c().TT2, c().TT3, c().TT4})
        EXPECT_FALSE(mode->isChecked());
    EXPECT_TRUE(c().Sun[3]->isEnabled());
    EXPECT_TRUE(c().Text4->isEnabled());
}

TEST_F(GridWindowTest, OpensFromTheLastReading)
{
    // The day members hold decimal text. 228 is 0xE4, or 11 10 01 00 in bits, and zone 1 sits in
    // the lowest pair, so the row reads T1, T2, T3, T4. 27 is 0x1B and gives the reverse.
    grid.members.Mo = QStringLiteral("228");
    grid.members.Tu = QStringLiteral("27");
    grid.members.We = QStringLiteral("64");
    grid.members.Su = QStringLiteral("255");
    // "1F:00" is no time of day. It has to appear unchanged, because the times are checked when
    // the schedule is written, not when the grid opens.
    mainTimes = {QStringLiteral("06:30"), QStringLiteral("08:00"), QStringLiteral("1F:00"),
                 QStringLiteral("22:15")};
    grid.show();

    EXPECT_EQ(row(0), QStringList({"T1", "T2", "T3", "T4"}));
    EXPECT_EQ(row(1), QStringList({"T4", "T3", "T2", "T1"}));
    EXPECT_EQ(row(2), QStringList({"T1", "T1", "T1", "T2"}));
    EXPECT_EQ(row(3), kAllT1);
    EXPECT_EQ(row(6), QStringList({"T4", "T4", "T4", "T4"}));
    EXPECT_EQ(times(), QStringList({"06:30", "08:00", "1F:00", "22:15"})) << "taken as they stand";
    // Monday comes first here, unlike in the record, which starts with Sunday. The three zeros are
    // Thursday to Saturday, which this test leaves unset.
    EXPECT_EQ(tariffInputs, QList<qint16>({228, 27, 64, 0, 0, 0, 255}));

    // A cell one item high shows the item it holds, also when it was set before showing.
    QListWidget* cell = c().Tue[0];
    const QListWidgetItem* inView = cell->itemAt(QPoint(2, 2));
    ASSERT_TRUE(inView);
    EXPECT_EQ(inView->text(), QStringLiteral("T4"));
}

TEST_F(GridWindowTest, ReopeningStartsFromTheLastReadingAgain)
{
    grid.members.Mo = QStringLiteral("228");
    mainTimes = {QStringLiteral("07:00"), QStringLiteral("09:00"), QStringLiteral("19:00"),
                 QStringLiteral("23:00")};
    grid.show();
    // This preset changes the cells, the times and the enabled state at once, so the second
    // opening has to restore all three.
    click(c().TT1);
    c().Text1->setText(QStringLiteral("05:00"));
    click(c().Command3);
    ui::testing::settle();
    // The rest of the test is about a fresh load, so it stops here if the first one is still in
    // place.
    ASSERT_FALSE(grid.isLoaded());

    grid.show();
    EXPECT_EQ(row(0), QStringList({"T1", "T2", "T3", "T4"}));
    EXPECT_EQ(times(), QStringList({"07:00", "09:00", "19:00", "23:00"}));
    EXPECT_FALSE(c().TT1->isChecked());
    EXPECT_TRUE(c().Mon[0]->isEnabled());
    EXPECT_EQ(grid.members.Mo, QStringLiteral("228"));
}

struct PresetCase {
    const char* name;
    int button; // 0 for TT1
    const char* row;
    bool editable;
    const char* record; // the 23 bytes written after the preset
};

void PrintTo(const PresetCase& p, std::ostream* os)
{
    *os << p.name;
}

class GridPresets : public GridWindowTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(GridPresets, SetTimesRowsAndEnablingThenWriteThem)
{
    const PresetCase& p = GetParam();
    // 27 opens Monday as T4, T3, T2, T1, a row that none of the presets has, so a match below must
    // come from the preset.
    grid.members.Mo = QStringLiteral("27");
    grid.show();
    const std::array<QRadioButton*, 4> modes{c().TT1, c().TT2, c().TT3, c().TT4};
    click(modes[p.button]);

    EXPECT_EQ(times(), QStringList({"07:00", "09:00", "19:00", "23:00"}));
    const QStringList expectedRow = QString::fromLatin1(p.row).split(QLatin1Char(' '));
    const auto days = c().days();
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(row(d), expectedRow) << "day " << d;
        for (QListWidget* cell : days[d])
            EXPECT_EQ(cell->isEnabled(), p.editable);
    }
    for (QLineEdit* box : c().timeBoxes())
        EXPECT_EQ(box->isEnabled(), p.editable);

    // With TT1 the cells and boxes are disabled at this point, and their contents must still go
    // into the record.
    click(c().WrTar);
    ASSERT_EQ(written.size(), 1);
    // fromHex skips the spaces in the table's text and toHex puts one between all bytes, so the
    // grouping used in the table does not matter.
    EXPECT_EQ(written[0], QByteArray::fromHex(p.record).toHex(' '));
    EXPECT_EQ(messages.prompts(), QStringList{kWritten});
    EXPECT_TRUE(grid.isVisible()) << "the grid stays open after writing";
}

// The day bytes follow from the rows, with zone 4 in the top two bits: T1 T1 T1 T2 is 1 * 64 =
// 0x40, and T1 T1 T2 T3 is 2 * 64 + 1 * 16 = 144 = 0x90.
INSTANTIATE_TEST_SUITE_P(
    Modes, GridPresets,
    ::testing::Values(PresetCase{"OneTariff", 0, "T1 T1 T1 T1", false,
                                 "0700 0700 0900 0900 1900 1900 2300 2300 00 00 00 00 00 00 00"},
                      PresetCase{"TwoTariffs", 1, "T1 T1 T1 T2", true,
                                 "0700 0700 0900 0900 1900 1900 2300 2300 40 40 40 40 40 40 40"},
                      PresetCase{"ThreeTariffs", 2, "T1 T1 T2 T3", true,
                                 "0700 0700 0900 0900 1900 1900 2300 2300 90 90 90 90 90 90 90"},
                      PresetCase{"FourTariffs", 3, "T1 T2 T3 T4", true,
                                 "0700 0700 0900 0900 1900 1900 2300 2300 E4 E4 E4 E4 E4 E4 E4"}),
    [](const auto& info) { return std::string(info.param.name); });

// TT1 is the one preset that locks the grid, so choosing another must both fill the cells and
// unlock them. The mode buttons themselves have to stay usable for that.
TEST_F(GridWindowTest, AnotherPresetAfterOneTariffEnablesTheGridAgain)
{
    grid.show();
    click(c().TT1);
    ASSERT_FALSE(c().Wed[2]->isEnabled());
    click(c().TT4);
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(row(d), QStringList({"T1", "T2", "T3", "T4"})) << "day " << d;
    const auto days = c().days();
    for (const auto& cells : days) {
        for (QListWidget* cell : cells)
            EXPECT_TRUE(cell->isEnabled());
    }
    for (QLineEdit* box : c().timeBoxes())
        EXPECT_TRUE(box->isEnabled());
}

// A click on a radio button that is already checked does not change its state, so no toggled
// signal comes. The preset therefore has to be applied on the click itself, and this test breaks
// if it is tied to the change of state.
TEST_F(GridWindowTest, ClickOnTheSelectedPresetUndoesTheEditsSinceThenBeforeWriting)
{
    grid.show();
    click(c().TT3);
    c().Mon[0]->setFocus();
    // Three steps down take the cell from T1 to T4. The assertion below makes sure there is an
    // edit to undo.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(c().Mon[0], Qt::Key_Down);
    c().Text2->setText(QStringLiteral("10:00"));
    ASSERT_EQ(row(0), QStringList({"T4", "T1", "T2", "T3"}));

    click(c().TT3);
    EXPECT_EQ(row(0), QStringList({"T1", "T1", "T2", "T3"}));
    EXPECT_EQ(times(), QStringList({"07:00", "09:00", "19:00", "23:00"}));

    c().Mon[0]->setFocus();
    QTest::keyClick(c().Mon[0], Qt::Key_Down);
    c().TT3->setFocus();
    QTest::keyClick(c().TT3, Qt::Key_Space);
    EXPECT_EQ(row(0), QStringList({"T1", "T1", "T2", "T3"})) << "Space clicks it too";

    click(c().WrTar);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0],
              QByteArray::fromHex("0700 0700 0900 0900 1900 1900 2300 2300 90 90 90 90 90 90 90")
                  .toHex(' '));
    EXPECT_EQ(messages.prompts(), QStringList{kWritten});
}

TEST_F(GridWindowTest, OperatorPicksTariffsWithArrowKeysAndWritesAMixedGrid)
{
    grid.show();
    // Keys go to a cell that has the focus, as they would for an operator; without a reading each
    // cell starts at T1.
    const auto press = [](QListWidget* cell, Qt::Key key, int times) {
        cell->setFocus();
        for (int i = 0; i < times; ++i)
            QTest::keyClick(cell, key);
    };
    press(c().Mon[1], Qt::Key_Down, 1);
    press(c().Mon[2], Qt::Key_Down, 2);
    press(c().Mon[3], Qt::Key_Down, 5); // stops at the last item
    // Two steps down reach T3, and four up would pass T1 by two, so the row ends as it began.
    press(c().Sat[0], Qt::Key_Down, 2);
    press(c().Sat[0], Qt::Key_Up, 4); // and at the first
    EXPECT_EQ(row(0), QStringList({"T1", "T2", "T3", "T4"}));
    EXPECT_EQ(row(5), kAllT1);
    const QListWidgetItem* inView = c().Mon[3]->itemAt(QPoint(2, 2));
    ASSERT_TRUE(inView);
    EXPECT_EQ(inView->text(), QStringLiteral("T4")) << "the cell scrolls with the selection";

    // No reading was given, so the boxes are empty and the write would be refused without these.
    // 23:59 differs from the preset's t4, which shows that the typed text is what gets written.
    setTimes({"07:00", "09:00", "19:00", "23:59"});
    click(c().WrTar);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0], QByteArray::fromHex("0700 0700 0900 0900 1900 1900 2359 2359"
                                              "00 E4 00 00 00 00 00") // Sunday first
                              .toHex(' '));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, kWritten);
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Ok);
    EXPECT_EQ(messages.shown[0].title, ui::applicationTitle());
    EXPECT_TRUE(mainEnabled.isEmpty()) << "the main window stays disabled";
}

// The typed times, the box expected to be at fault (0 for t1) and the text it is reset to.
struct FaultCase {
    const char* name;
    std::array<const char*, 4> times;
    int box;
    const char* message;
    const char* resetText;
};

void PrintTo(const FaultCase& f, std::ostream* os)
{
    *os << f.name;
}

class GridWriteFaults : public GridWindowTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(GridWriteFaults, ShowOneMessageResetAndFocusTheBoxAndWriteNothing)
{
    const FaultCase& f = GetParam();
    grid.show();
    setTimes(f.times);
    click(c().WrTar);

    EXPECT_TRUE(written.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, QString::fromUtf8(f.message));
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Ok);
    EXPECT_EQ(messages.shown[0].title, ui::applicationTitle()) << "no title of its own";
    QLineEdit* box = c().timeBoxes()[f.box];
    EXPECT_EQ(box->text(), QLatin1String(f.resetText));
    // Asks the window which child holds its focus instead of calling hasFocus on the box, which
    // would be false whenever the window itself is not active.
    EXPECT_EQ(grid.widget()->focusWidget(), box);
    // Only the faulty box is reset; the other three keep what the operator typed.
    for (int k = 0; k < 4; ++k) {
        if (k != f.box) {
            EXPECT_EQ(c().timeBoxes()[k]->text(), QString::fromUtf8(f.times[k]));
        }
    }
}

// The two messages are written out here and not taken from schedule_check.h, so a change of
// wording there shows up as a failure.
constexpr const char* kNotATime =
    "Ошибка ввода времени переключения. Заданное время не существует!";
constexpr const char* kOutOfOrder = "Неверный ввод времени переключения.Время переключения "
                                    "должно быть в порядке возрастания.";

// For times out of order the earlier box of the pair is at fault. In the last case 24:00 counts as
// 0 minutes, so t3 at 19 * 60 = 1140 comes after t4, and box 2 is reset to 19:00 though t4 was the
// odd one.
INSTANTIATE_TEST_SUITE_P(
    Times, GridWriteFaults,
    ::testing::Values(
        FaultCase{"OneDigitHour", {"7:30", "09:00", "19:00", "23:00"}, 0, kNotATime, "07:00"},
        FaultCase{"EmptyT2", {"07:00", "", "19:00", "23:00"}, 1, kNotATime, "09:00"},
        FaultCase{
            "InvalidT3AfterValidT1T2", {"08:00", "10:00", "12:60", "23:00"}, 2, kNotATime, "19:00"},
        FaultCase{"T1AfterT2", {"09:00", "07:00", "19:00", "23:00"}, 0, kOutOfOrder, "07:00"},
        FaultCase{"T2AfterT3", {"07:00", "20:00", "19:00", "23:00"}, 1, kOutOfOrder, "09:00"},
        FaultCase{
            "T4AtMidnightAfterT3", {"07:00", "09:00", "19:00", "24:00"}, 2, kOutOfOrder, "19:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridWindowTest, FailedWriteShowsNoSuccessAndKeepsTheGridAsItWas)
{
    portOpens = false;
    grid.members.Mo = QStringLiteral("228");
    grid.show();
    // None of these is a preset time, so a grid that reset or reloaded itself after the failed
    // write would be noticed.
    setTimes({"06:00", "08:00", "18:00", "22:00"});
    click(c().WrTar);

    ASSERT_EQ(written.size(), 1) << "the write was tried";
    EXPECT_TRUE(messages.shown.isEmpty()) << "the failure was reported by the writer";
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(times(), QStringList({"06:00", "08:00", "18:00", "22:00"}));
    EXPECT_EQ(row(0), QStringList({"T1", "T2", "T3", "T4"}));
    EXPECT_TRUE(mainEnabled.isEmpty()) << "the main window stays disabled";
    EXPECT_EQ(myReadFocused, 0);
}

// The three ways out of the grid. Both buttons and the window's own close box are expected to end
// in the same unload.
enum class CloseBy { Ok, Cancel, CloseBox };

struct CloseCase {
    const char* name;
    CloseBy how;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class GridClosing : public GridWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(GridClosing, HandsTheOperatorBackToTheMainWindowWithoutWriting)
{
    grid.show();
    // Leaves unwritten changes in the grid, so the checks below also show that closing, even with
    // Command3, neither writes them nor asks about them.
    click(c().TT4);
    switch (GetParam().how) {
    case CloseBy::Ok:
        click(c().Command3);
        break;
    case CloseBy::Cancel:
        click(c().Command2);
        break;
    case CloseBy::CloseBox:
        // Goes through the widget's close event, as the close box in the title bar does, and so
        // passes by the handlers of both buttons.
        grid.widget()->close();
        break;
    }
    ui::testing::settle();

    EXPECT_FALSE(grid.isLoaded());
    // One entry, so the main window is enabled exactly once. There is no false before it, because
    // disabling is left to whoever shows the grid.
    EXPECT_EQ(mainEnabled, QList<bool>{true});
    EXPECT_EQ(myReadFocused, 1);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, GridClosing,
                         ::testing::Values(CloseCase{"Ok", CloseBy::Ok},
                                           CloseCase{"Cancel", CloseBy::Cancel},
                                           CloseCase{"CloseBox", CloseBy::CloseBox}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
