/*
 * Builds the tariff grid window and moves a week's schedule between its controls and the day
 * bytes. On load the cells are filled from the last reading kept in members, and the time boxes
 * through links. A mode button overwrites everything with a preset. Writing encodes the cells
 * through members, has checkSchedule test them together with the times, and hands the finished
 * record to links. The links are optional callbacks, each tested before it is called. Unloading
 * enables the main window again.
 */
#include "grid_window.h"

#include "tariff/day_schedule.h"
#include "tariff/schedule_check.h"
#include "tariff/schedule_presets.h"
#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui/twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tariff {

namespace {

using ui::makeControl;
using ui::place;

// Positions and sizes in this window are in twips, 1440 to the inch, so 15 make one pixel at 96
// dpi.
constexpr int kWidth = 6930;
constexpr int kHeight = 4335;

// Each column starts 120 right of a vertical rule: 1560 follows the rule at 1440, and 1560 + 615 =
// 2175 ends short of the next one at 2280. Move these together with kRules.
constexpr std::array<int, 4> kColumnLefts{1560, 2400, 3240, 4080};
constexpr int kCellWidth = 615;
constexpr int kCellHeight = 255;
// Rows fit between the horizontal rules in the same way: the last one starts at 840 + 6 * 480 =
// 3720 and ends at 3975, above the rule at 4080.
constexpr int kFirstRowTop = 840;
constexpr int kRowStep = 480;
// A day's label sits a little lower than its row of cells.
constexpr int kLabelOffset = 120;
constexpr int kLineThickness = 15;

// A ruling line of the grid: left, top and length in twips.
struct Rule {
    Qt::Orientation orientation;
    int left;
    int top;
    int length;
};

constexpr std::array<Rule, 15> kRules{{
    {Qt::Horizontal, 120, 720, 4680},
    {Qt::Horizontal, 120, 1200, 4680},
    {Qt::Horizontal, 120, 1680, 4680},
    {Qt::Horizontal, 120, 2160, 4680},
    {Qt::Horizontal, 120, 2640, 4680},
    {Qt::Horizontal, 120, 3120, 4680},
    {Qt::Horizontal, 120, 3600, 4680},
    {Qt::Horizontal, 120, 4080, 4680},
    {Qt::Horizontal, 2040, 240, 2760},
    {Qt::Vertical, 120, 720, 3360},
    {Qt::Vertical, 1440, 360, 3720},
    {Qt::Vertical, 2280, 240, 3840},
    {Qt::Vertical, 3120, 240, 3840},
    {Qt::Vertical, 3960, 240, 3840},
    {Qt::Vertical, 4800, 240, 3840},
}};

// zone counts from 0 here and in the "Index" property; only the accessible name shows it from 1.
QListWidget* newCell(QWidget* parent, const char* dayName, int zone, const QString& dayText)
{
    auto* cell = makeControl<QListWidget>(parent, dayName);
    cell->setProperty("Index", zone);
    cell->addItems(
        {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")});
    cell->setSelectionMode(QAbstractItemView::SingleSelection);
    // One item in view at a time, moved by the arrow keys; a scroll bar would not fit beside it.
    cell->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    cell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cell->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cell->setUniformItemSizes(true);
    cell->setToolTip(QStringLiteral("Выберите тариф с помощью стрелок и выделите его мышкой"));
    cell->setAccessibleName(QStringLiteral("%1, зона %2").arg(dayText).arg(zone + 1));
    return cell;
}

// A member's day byte; text that is no number counts as 0, as an empty member does.
int dayByteValue(const QString& member)
{
    bool ok = false;
    // toShort also fails on numbers outside the 16-bit range, so "40000" counts as 0 too.
    const int value = member.toShort(&ok);
    return ok ? value : 0;
}

} // namespace

// Inside the initializer's parentheses links is the parameter, which is left moved-from; elsewhere
// in the class the name means the member.
GridWindow::GridWindow(GridLinks links) : Form(QStringLiteral("Form3")), links(std::move(links)) {}

QWidget* GridWindow::createWidgets()
{
    // Comes first because the build functions store their widgets through controls().
    newControls();
    auto* top = new QWidget(nullptr, Qt::Window);
    top->setWindowTitle(QStringLiteral("Тарифная сетка"));
    ui::useDesignFont(top);

    // The ruling goes first, so that everything else is drawn over it.
    buildRuling(top);
    buildTimes(top);
    buildCells(top);
    buildModes(top);
    buildButtons(top);

    top->resize(ui::twipsToPixelsX(kWidth), ui::twipsToPixelsY(kHeight));
    ui::centreOnScreen(top);
    return top;
}

void GridWindow::buildRuling(QWidget* top)
{
    auto& c = controls();
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const Rule& rule = kRules[i];
        auto* line = new QFrame(top);
        // Names run from Line1 to Line15, while the arrays count from 0.
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        // A rule's length is its width when horizontal and its height when vertical; the other
        // side is kLineThickness.
        if (rule.orientation == Qt::Horizontal) {
            line->setFrameShape(QFrame::HLine);
            place(line, rule.left, rule.top, rule.length, kLineThickness);
        } else {
            line->setFrameShape(QFrame::VLine);
            place(line, rule.left, rule.top, kLineThickness, rule.length);
        }
        c.lines[i] = line;
    }
}

void GridWindow::buildTimes(QWidget* top)
{
    auto& c = controls();
    c.Label8 = makeControl<QLabel>(top, "Label8", QStringLiteral("Время переключения тарифов"));
    c.Label8->setWordWrap(true);
    c.Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(c.Label8, 240, 120, 1695, 615);

    // Pointers to the named fields let one loop create the boxes and still fill each field. The
    // order must match names and kColumnLefts.
    const std::array<QLineEdit**, 4> boxes{&c.Text1, &c.Text2, &c.Text3, &c.Text4};
    const std::array<const char*, 4> names{"Text1", "Text2", "Text3", "Text4"};
    for (int k = 0; k < 4; ++k) {
        auto* box = makeControl<QLineEdit>(top, names[k]);
        box->setAlignment(Qt::AlignCenter);
        // Five characters are just enough for "ЧЧ:ММ".
        ui::setMaxLength(box, 5);
        box->setToolTip(QStringLiteral("ЧЧ:ММ"));
        box->setAccessibleName(QStringLiteral("Время переключения T%1").arg(k + 1));
        place(box, kColumnLefts[k], 360, kCellWidth, 285);
        *boxes[k] = box;
    }
}

void GridWindow::buildCells(QWidget* top)
{
    auto& c = controls();
    const std::array<QLabel**, 7> labels{&c.Label1, &c.Label2, &c.Label3, &c.Label4,
                                         &c.Label5, &c.Label6, &c.Label7};
    const std::array<const char*, 7> labelNames{"Label1", "Label2", "Label3", "Label4",
                                                "Label5", "Label6", "Label7"};
    // Spelt as the grid was designed; the main window's day labels spell Saturday and Sunday
    // "Суббота" and "Воскресенье".
    const std::array<QString, 7> dayTexts{QStringLiteral("Понедельник"), QStringLiteral("Вторник"),
                                          QStringLiteral("Среда"),       QStringLiteral("Четверг"),
                                          QStringLiteral("Пятница"),     QStringLiteral("Субота"),
                                          QStringLiteral("Воскресение")};
    const std::array<std::array<QListWidget*, 4>*, 7> rows{&c.Mon, &c.Tue, &c.Wed, &c.Thu,
                                                           &c.Fri, &c.Sat, &c.Sun};
    const std::array<const char*, 7> rowNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // d indexes labels, labelNames, dayTexts, rows and rowNames alike, so all five must keep the
    // order from Monday to Sunday. Wednesday, d = 2, gets its cells at 840 + 2 * 480 = 1800.
    for (int d = 0; d < 7; ++d) {
        const int rowTop = kFirstRowTop + d * kRowStep;
        *labels[d] = makeControl<QLabel>(top, labelNames[d], dayTexts[d]);
        place(*labels[d], 240, rowTop + kLabelOffset, 1095, kCellHeight);
        for (int zone = 0; zone < 4; ++zone) {
            QListWidget* cell = newCell(top, rowNames[d], zone, dayTexts[d]);
            place(cell, kColumnLefts[zone], rowTop, kCellWidth, kCellHeight);
            (*rows[d])[zone] = cell;
        }
    }
}

void GridWindow::buildModes(QWidget* top)
{
    auto& c = controls();
    c.Frame66 = makeControl<QGroupBox>(top, "Frame66", QStringLiteral("Тарифные режимы"));
    place(c.Frame66, 5040, 240, 1815, 1695);
    const std::array<QRadioButton**, 4> modes{&c.TT1, &c.TT2, &c.TT3, &c.TT4};
    const std::array<const char*, 4> names{"TT1", "TT2", "TT3", "TT4"};
    for (int i = 0; i < 4; ++i) {
        // The buttons are children of the frame, so their positions count from its corner, and Qt
        // lets only one of them be checked at a time.
        auto* mode = makeControl<QRadioButton>(c.Frame66, names[i],
                                               QStringLiteral("%1-тарифный").arg(i + 1));
        place(mode, 120, 240 + i * 360, 1575, kCellHeight);
        // i is captured by value, since the click comes long after the loop has ended. It is also
        // the index into kSchedulePresets, so the buttons and the presets must stay in the same
        // order.
        ui::onOptionClick(mode, [this, i] { applyPreset(i); });
        *modes[i] = mode;
    }
}

void GridWindow::buildButtons(QWidget* top)
{
    auto& c = controls();
    c.WrTar = makeControl<QPushButton>(top, "WrTar", QStringLiteral("Записать"));
    place(c.WrTar, 5040, 2040, 1815, 615);
    c.Command2 = makeControl<QPushButton>(top, "Command2", QStringLiteral("Отмена"));
    place(c.Command2, 5040, 2760, 1815, 615);
    c.Command3 = makeControl<QPushButton>(top, "Command3", QStringLiteral("ОК"));
    place(c.Command3, 5040, 3480, 1815, 615);

    // These lambdas hold this without a context object, so the GridWindow must live at least as
    // long as its buttons.
    QObject::connect(c.WrTar, &QPushButton::clicked, [this] { writeSchedule(); });
    // "ОК" and "Отмена" differ in name only: nothing is kept either way, and the unload hands
    // the operator back to the main window.
    QObject::connect(c.Command2, &QPushButton::clicked, [this] { unload(); });
    QObject::connect(c.Command3, &QPushButton::clicked, [this] { unload(); });
}

void GridWindow::onLoad()
{
    fillFromLastReading();
}

void GridWindow::onUnload()
{
    // Enabling comes before focusing because Qt gives no keyboard focus to a disabled widget.
    if (links.enableMainWindow)
        links.enableMainWindow(true);
    if (links.focusMyRead)
        links.focusMyRead();
}

// Takes the days one by one through the shared fields members.s1 to s4, which each MyTarif call
// overwrites. The cells must therefore be filled before the next day is decoded, and afterwards
// the fields hold Sunday's names.
void GridWindow::fillFromLastReading()
{
    auto& c = controls();
    const std::array<const QString*, 7> lastReading{
        &members.Mo, &members.Tu, &members.We, &members.Th, &members.Fr, &members.Sa, &members.Su};
    const auto days = c.days();
    for (int d = 0; d < 7; ++d) {
        const auto l = static_cast<qint16>(dayByteValue(*lastReading[d]));
        if (links.setTariffInput)
            links.setTariffInput(l);
        MyTarif(l, members);
        const std::array<QListWidget*, 4>& row = days[d];
        // The s fields run from zone 4 down and the columns from zone 1 up, hence the reversed
        // order. For "228" s4 is T1 and s1 is T4, so the row reads T1, T2, T3, T4.
        ui::setListText(row[0], members.s4);
        ui::setListText(row[1], members.s3);
        ui::setListText(row[2], members.s2);
        ui::setListText(row[3], members.s1);
    }
    const auto boxes = c.timeBoxes();
    // switchingTimeText counts the times from 1. Without that link the boxes are emptied.
    for (int k = 0; k < 4; ++k)
        boxes[k]->setText(links.switchingTimeText ? links.switchingTimeText(k + 1) : QString());
}

// Replaces all that was entered: every preset brings the same default times, and its four zone
// tariffs go into each of the seven days. The index is not checked here; it comes from the four
// mode buttons.
void GridWindow::applyPreset(int preset)
{
    auto& c = controls();
    const auto boxes = c.timeBoxes();
    for (int k = 0; k < 4; ++k)
        boxes[k]->setText(kDefaultSwitchingTimes[k].toString());
    const SchedulePreset& p = kSchedulePresets[preset];
    for (const auto& row : c.days()) {
        for (int zone = 0; zone < 4; ++zone)
            ui::setListText(row[zone], QLatin1String(p.zones[zone]));
    }
    for (const auto& row : c.days()) {
        // Set on every call and not only to lock, so that going from a fixed preset to an editable
        // one opens the cells again.
        for (QListWidget* cell : row)
            cell->setEnabled(p.editable);
    }
    for (QLineEdit* box : boxes)
        box->setEnabled(p.editable);
}

void GridWindow::writeSchedule()
{
    auto& c = controls();
    // The record lists the days from Sunday, the grid from Monday.
    constexpr std::array<RecordDay, 7> recordDay{Monday, Tuesday,  Wednesday, Thursday,
                                                 Friday, Saturday, Sunday};
    std::array<std::uint8_t, 7> dayBytes{};
    const auto days = c.days();
    for (int d = 0; d < 7; ++d) {
        // A is zone 4, so it takes the last column, and D takes the first. A row T1, T2, T3, T4
        // gives 64 * 3 + 16 * 2 + 4 * 1 + 0 = 228.
        members.A = ui::listText(days[d][3]);
        members.B = ui::listText(days[d][2]);
        members.C = ui::listText(days[d][1]);
        members.D = ui::listText(days[d][0]);
        MyDayByte(members);
        // v is 16 bits wide, but MyDayByte puts only 0..255 in it, so the cast loses nothing. The
        // grid's last row, d = 6, goes to the Sunday slot.
        dayBytes[recordDay[d]] = static_cast<std::uint8_t>(members.v);
    }

    const auto boxes = c.timeBoxes();
    std::array<QString, 4> times;
    for (int k = 0; k < 4; ++k)
        times[k] = boxes[k]->text();
    const ScheduleCheck check = checkSchedule(times, dayBytes, members);
    // One fault is handled per press: its message is shown, the box it names gets the replacement
    // text and the focus, and nothing is written. The operator has to press the button again.
    if (check.fault) {
        ui::msgBox(check.fault->message);
        QLineEdit* box = boxes[check.fault->box];
        box->setText(check.fault->resetText);
        box->setFocus();
        return;
    }
    // The record is dereferenced only after the fault branch has returned. The success text
    // appears only if the link is set and returns true; the window stays open in either case.
    if (links.writeSchedule && links.writeSchedule(*check.record))
        ui::msgBox(kScheduleWrittenText.toString());
}

} // namespace tariff
