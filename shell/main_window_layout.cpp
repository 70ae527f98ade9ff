/*
 * Builds the widget tree of the main window and gives it the state it has before the settings are
 * loaded. createWidgets makes the top-level widget, its menu and a client area, then hands the
 * client area to one build method per region; the meter frame passes itself on to the schedule,
 * clock and energy builders. Controls are stored in the shared MainControls, where connectHandlers
 * and onLoad find them later. Handlers are connected only once the whole tree exists, so the ticks
 * and selections set here do not run them.
 */
#include "main_window.h"

#include "ui/controls.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

// The main window's controls as the design places them, in twips. What they do is in
// main_window.cpp.
namespace shell {

namespace {

using ui::makeControl;
using ui::place;

// Heights shared by the frames below; the row steps there are larger than these, so a bigger value
// here can make rows overlap.
constexpr int kBoxHeight = 285;
constexpr int kOptionHeight = 270;
constexpr int kButtonHeight = 375;

// A box that only shows a value: disabled, it takes no typing or focus, while code can still set
// its text.
QLineEdit* displayBox(QWidget* parent, const char* name)
{
    auto* box = makeControl<QLineEdit>(parent, name);
    box->setEnabled(false);
    return box;
}

// Makes the label for a box that must already exist. The label is returned unplaced, so the caller
// has to position it.
QLabel* labelBeside(QWidget* parent, const char* name, const QString& text, QWidget* box)
{
    auto* label = makeControl<QLabel>(parent, name, text);
    ui::labelFor(label, box);
    return label;
}

// A clock field: centred, read-only until the clock edit mode unlocks it.
QLineEdit* clockBox(QWidget* parent, const char* name, int maxLength, const QString& toolTip,
                    const QString& description)
{
    auto* box = makeControl<QLineEdit>(parent, name);
    box->setAlignment(Qt::AlignCenter);
    ui::setLocked(box, true);
    ui::setMaxLength(box, maxLength);
    box->setToolTip(toolTip);
    box->setAccessibleName(description);
    return box;
}

} // namespace

// The order matters: the control set first, then the widgets, and the handlers last.
QWidget* MainWindow::createWidgets()
{
    // Comes before the first use of controls(), because the build methods write their pointers
    // into this set.
    newControls();
    // With CustomizeWindowHint Qt shows just the title bar parts listed here: title, system menu
    // and close button, but no minimize or maximize button.
    auto* top = new QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint |
                                         Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    top->setWindowTitle(QStringLiteral("Программа обмена данными"));
    ui::useDesignFont(top);

    auto& c = controls();
    auto* menuBar = new QMenuBar(top);
    c.menFile = menuBar->addMenu(QStringLiteral("&Файл"));
    c.menFile->setObjectName(QStringLiteral("menFile"));
    c.menExit = c.menFile->addAction(QStringLiteral("&Выход"));
    c.menExit->setObjectName(QStringLiteral("menExit"));
    c.help = menuBar->addAction(QStringLiteral("About"));
    c.help->setObjectName(QStringLiteral("help"));

    // The frames are placed in this inner widget and not in top, so their coordinates start below
    // the menu bar whatever its height.
    auto* client = new QWidget(top);
    auto* layout = new QVBoxLayout(top);
    // Without margins the client area begins at the left edge of the window, as the fixed
    // coordinates expect.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);

    buildPortFrame(client);
    buildSettingsFrame(client);
    buildMeterFrame(client);
    buildButtonRow(client);
    // The frames and the button row end at 11115 across, which leaves 210 on the right; the row
    // ends at 6135 down, and the rest leaves room for the menu bar.
    ui::setDesignSize(top, 11325, 6720);
    // Reads the control pointers, so each button and box it connects must have been made by now.
    connectHandlers();
    return top;
}

void MainWindow::buildPortFrame(QWidget* parent)
{
    auto& c = controls();
    c.Frame6 = makeControl<QGroupBox>(parent, "Frame6", QStringLiteral("Порт"));
    c.Frame6->setToolTip(QStringLiteral("Настройка коммуникационного порта"));
    place(c.Frame6, 120, 60, 2880, 2400);

    // Pointers to the MainControls fields, so the loop can fill the named members by index; i = 0
    // makes comm1, captioned Com1.
    const std::array<QRadioButton**, 4> ports{&c.comm1, &c.comm2, &c.comm3, &c.comm4};
    const std::array<const char*, 4> portNames{"comm1", "comm2", "comm3", "comm4"};
    for (int i = 0; i < 4; ++i) {
        *ports[i] =
            makeControl<QRadioButton>(c.Frame6, portNames[i], QStringLiteral("Com%1").arg(i + 1));
        place(*ports[i], 180, 360 + i * 420, 1000, kOptionHeight);
    }
    // A starting choice that onLoad replaces with the stored port; if that is not 1 to 4,
    // commOption gives null and Com2 stays selected.
    c.comm2->setChecked(true);

    // The speeds need a parent of their own: Qt makes radio buttons exclusive among siblings, so
    // directly in Frame6 a chosen speed would clear the chosen port.
    c.Frame8 = makeControl<QGroupBox>(c.Frame6, "Frame8", QStringLiteral("Скорость"));
    place(c.Frame8, 1320, 240, 1440, 2040);
    const std::array<QRadioButton**, 5> rates{&c.rate1, &c.rate2, &c.rate3, &c.rate4, &c.rate5};
    const std::array<const char*, 5> rateNames{"rate1", "rate2", "rate3", "rate4", "rate5"};
    const std::array<const char*, 5> rateTexts{"600", "1200", "2400", "4800", "9600"};
    for (int i = 0; i < 5; ++i) {
        *rates[i] =
            makeControl<QRadioButton>(c.Frame8, rateNames[i], QString::fromLatin1(rateTexts[i]));
        place(*rates[i], 180, 330 + i * 330, 1140, kOptionHeight);
    }
    // onLoad selects a port but no speed, so it leaves 600 selected.
    c.rate1->setChecked(true);
}

void MainWindow::buildSettingsFrame(QWidget* parent)
{
    auto& c = controls();
    c.Frame7 = makeControl<QGroupBox>(parent, "Frame7", QStringLiteral("Настройки"));
    place(c.Frame7, 120, 2580, 2880, 2580);
    // Disabling the frame disables everything in it, so the panel starts locked as a whole.
    // Enabling the frame later does not wake a child that was disabled by itself, as onLoad does
    // with SummerHour.
    c.Frame7->setEnabled(false);

    c.CheckRead =
        makeControl<QCheckBox>(c.Frame7, "CheckRead", QStringLiteral("Изменение Тарифов"));
    place(c.CheckRead, 180, 360, 2600, kOptionHeight);
    c.CheckData = makeControl<QCheckBox>(c.Frame7, "CheckData", QStringLiteral("Изменение даты"));
    place(c.CheckData, 180, 720, 2600, kOptionHeight);
    c.CheckCLR = makeControl<QCheckBox>(c.Frame7, "CheckCLR", QStringLiteral("Обнуление"));
    place(c.CheckCLR, 180, 1080, 2600, kOptionHeight);
    c.SummerHour = makeControl<QCheckBox>(c.Frame7, "SummerHour", QStringLiteral("Летнее время"));
    place(c.SummerHour, 180, 1440, 2600, kOptionHeight);
    c.SummerHour->setChecked(true);

    c.change = makeControl<QPushButton>(c.Frame7, "change", QStringLiteral("Изменить"));
    place(c.change, 180, 1980, 2520, 420);
    // Its click locks the panel, which is already locked at the start, so it begins hidden.
    c.change->setVisible(false);
}

void MainWindow::buildMeterFrame(QWidget* parent)
{
    auto& c = controls();
    c.Frame1 = makeControl<QGroupBox>(parent, "Frame1", QStringLiteral("Многотарифный счетчик"));
    place(c.Frame1, 3120, 60, 7995, 5100);
    // The three inner frames are children of Frame1, so their positions count from its corner and
    // they move with it.
    buildScheduleFrame(c.Frame1);
    buildClockFrame(c.Frame1);
    buildEnergyFrames(c.Frame1);
}

void MainWindow::buildScheduleFrame(QGroupBox* meter)
{
    auto& c = controls();
    c.Frame2 =
        makeControl<QGroupBox>(meter, "Frame2", QStringLiteral("Расписание тарифов по дням"));
    place(c.Frame2, 120, 270, 3900, 3660);

    // The four arrays run in parallel from Monday at index 0 to Sunday at index 6; a change of
    // order must be made in all of them.
    const std::array<QLineEdit**, 7> days{&c.Text1, &c.Text2, &c.Text3, &c.Text4,
                                          &c.Text5, &c.Text6, &c.Text7};
    const std::array<const char*, 7> boxNames{"Text1", "Text2", "Text3", "Text4",
                                              "Text5", "Text6", "Text7"};
    const std::array<const char*, 7> labelNames{"Label1", "Label2", "Label3", "Label4",
                                                "Label5", "Label6", "Label7"};
    const std::array<QString, 7> dayNames{QStringLiteral("Понедельник"), QStringLiteral("Вторник"),
                                          QStringLiteral("Среда"),       QStringLiteral("Четверг"),
                                          QStringLiteral("Пятница"),     QStringLiteral("Суббота"),
                                          QStringLiteral("Воскресенье")};
    for (int i = 0; i < 7; ++i) {
        // Rows are 390 apart: Monday is at 360 and Sunday at 2700, ending at 2985, above the
        // button at 3120.
        const int top = 360 + i * 390;
        *days[i] = displayBox(c.Frame2, boxNames[i]);
        place(*days[i], 1560, top, 2220, kBoxHeight);
        place(labelBeside(c.Frame2, labelNames[i], dayNames[i], *days[i]), 150, top, 1380,
              kBoxHeight);
    }

    c.TarEdit =
        makeControl<QPushButton>(c.Frame2, "TarEdit", QStringLiteral("И  З   М  Е  Н  И  Т  Ь"));
    c.TarEdit->setToolTip(QStringLiteral("Кнопка редактирования тарифного расписания"));
    place(c.TarEdit, 150, 3120, 3630, 420);
    // Has to start disabled, because onLoad only enables it, when CheckRead is ticked, and does
    // not disable it otherwise.
    c.TarEdit->setEnabled(false);
}

void MainWindow::buildClockFrame(QGroupBox* meter)
{
    auto& c = controls();
    c.Frame3 = makeControl<QGroupBox>(meter, "Frame3", QStringLiteral("Дата/время"));
    place(c.Frame3, 4140, 270, 3735, 2700);
    QGroupBox* f = c.Frame3;

    // Made in reading order, day to second, which Qt takes as the default tab order. The length
    // limits are four characters for the year and two for the others.
    c.Day = clockBox(f, "Day", 2, QStringLiteral("ДД"), QStringLiteral("День"));
    c.Month = clockBox(f, "Month", 2, QStringLiteral("ММ"), QStringLiteral("Месяц"));
    c.Year = clockBox(f, "Year", 4, QStringLiteral("ГГГГ"), QStringLiteral("Год"));
    c.Hour = clockBox(f, "Hour", 2, QStringLiteral("ЧЧ"), QStringLiteral("Часы"));
    c.Minute = clockBox(f, "Minute", 2, QStringLiteral("мм"), QStringLiteral("Минуты"));
    c.Second = clockBox(f, "Second", 2, QStringLiteral("сс"), QStringLiteral("Секунды"));
    // One label heads each row of three boxes; it leads to the row's first box, while each box
    // keeps its own spoken name.
    auto* lblDate = makeControl<QLabel>(f, "lblDate", QStringLiteral("Дата:"));
    lblDate->setBuddy(c.Day);
    place(lblDate, 150, 300, 900, kBoxHeight);
    place(c.Day, 1080, 300, 480, kBoxHeight);
    place(c.Month, 1680, 300, 480, kBoxHeight);
    place(c.Year, 2280, 300, 720, kBoxHeight);
    auto* lblTime = makeControl<QLabel>(f, "lblTime", QStringLiteral("Время:"));
    lblTime->setBuddy(c.Hour);
    place(lblTime, 150, 660, 900, kBoxHeight);
    place(c.Hour, 1080, 660, 480, kBoxHeight);
    place(c.Minute, 1680, 660, 480, kBoxHeight);
    place(c.Second, 2280, 660, 480, kBoxHeight);

    c.DoW = clockBox(f, "DoW", 1, QString(), QString());
    // Disabled as well as locked, so unlocking alone would not open it for typing. The same holds
    // for Text8 below.
    c.DoW->setEnabled(false);
    place(c.DoW, 1680, 1020, 480, kBoxHeight);
    place(labelBeside(f, "lblDoW", QStringLiteral("День недели"), c.DoW), 150, 1020, 1500,
          kBoxHeight);

    c.Text8 = clockBox(f, "Text8", 0, QString(), QStringLiteral("Дата прописью"));
    c.Text8->setEnabled(false);
    place(c.Text8, 150, 1380, 3435, kBoxHeight);

    // Has no caption of its own: a QCheckBox does not wrap its text, so the long wording stands in
    // a label with word wrap beside it.
    c.SummerHr = makeControl<QCheckBox>(f, "SummerHr");
    place(c.SummerHr, 150, 1770, 270, kOptionHeight);
    c.lblSummerHr =
        labelBeside(f, "lblSummerHr",
                    QStringLiteral("Автоматический переход на летнее время и обратно"), c.SummerHr);
    c.lblSummerHr->setWordWrap(true);
    place(c.lblSummerHr, 450, 1710, 3135, 390);

    c.QwData = makeControl<QPushButton>(f, "QwData", QStringLiteral("Ред. Даты"));
    c.QwData->setToolTip(QStringLiteral("Кнопка для редактирования даты"));
    place(c.QwData, 150, 2130, 1080, kButtonHeight);
    c.WrData = makeControl<QPushButton>(f, "WrData", QStringLiteral("Записать"));
    // Takes exactly the place of QwData, so just one of the two should be visible at a time; the
    // editing pair WrData and WrDataCancel starts hidden.
    place(c.WrData, 150, 2130, 1080, kButtonHeight);
    c.WrData->setVisible(false);
    c.WrDataCancel = makeControl<QPushButton>(f, "WrDataCancel", QStringLiteral("Отмена"));
    place(c.WrDataCancel, 1320, 2130, 1080, kButtonHeight);
    c.WrDataCancel->setVisible(false);
    c.Command2 = makeControl<QPushButton>(f, "Command2", QStringLiteral("Применить"));
    place(c.Command2, 2490, 2130, 1095, kButtonHeight);
}

void MainWindow::buildEnergyFrames(QGroupBox* meter)
{
    auto& c = controls();
    c.Frame4 =
        makeControl<QGroupBox>(meter, "Frame4", QStringLiteral("Время включения тарифа чч:мм"));
    place(c.Frame4, 4140, 3060, 3735, 870);
    const std::array<QLineEdit**, 4> times{&c.TimeT1, &c.TimeT2, &c.TimeT3, &c.TimeT4};
    const std::array<const char*, 4> timeNames{"TimeT1", "TimeT2", "TimeT3", "TimeT4"};
    const std::array<const char*, 4> timeLabels{"lblT1", "lblT2", "lblT3", "lblT4"};
    for (int i = 0; i < 4; ++i) {
        *times[i] = displayBox(c.Frame4, timeNames[i]);
        (*times[i])->setAlignment(Qt::AlignCenter);
        // Each label and box pair takes a step of 890. For i = 1 the label runs from 1010 to 1270
        // and the box from there to 1870; the last box ends at 3650, inside the frame's 3735.
        place(*times[i], 380 + i * 890, 390, 600, kBoxHeight);
        place(labelBeside(c.Frame4, timeLabels[i], QStringLiteral("T%1").arg(i + 1), *times[i]),
              120 + i * 890, 390, 260, kBoxHeight);
        // The label alone would name the energy box of the same tariff alike.
        (*times[i])->setAccessibleName(QStringLiteral("Время включения T%1").arg(i + 1));
    }

    c.Frame5 = makeControl<QGroupBox>(meter, "Frame5",
                                      QStringLiteral("Потребление электро-энергии в кВт*ч"));
    place(c.Frame5, 120, 4050, 7755, 870);
    // The total stands outside the loop because it has its own width and caption; it ends at 2100,
    // before the first tariff label at 2280.
    c.TarAll = displayBox(c.Frame5, "TarAll");
    place(c.TarAll, 720, 390, 1380, kBoxHeight);
    place(labelBeside(c.Frame5, "lblTarAll", QStringLiteral("Всего"), c.TarAll), 150, 390, 570,
          kBoxHeight);
    const std::array<QLineEdit**, 4> registers{&c.Tar1, &c.Tar2, &c.Tar3, &c.Tar4};
    const std::array<const char*, 4> registerNames{"Tar1", "Tar2", "Tar3", "Tar4"};
    const std::array<const char*, 4> registerLabels{"lblTar1", "lblTar2", "lblTar3", "lblTar4"};
    for (int i = 0; i < 4; ++i) {
        *registers[i] = displayBox(c.Frame5, registerNames[i]);
        // The step is 1380, so the box for T4 starts at 6720 and ends at 7680, inside the frame's
        // 7755.
        place(*registers[i], 2580 + i * 1380, 390, 960, kBoxHeight);
        place(labelBeside(c.Frame5, registerLabels[i], QStringLiteral("T%1").arg(i + 1),
                          *registers[i]),
              2280 + i * 1380, 390, 300, kBoxHeight);
        (*registers[i])->setAccessibleName(QStringLiteral("Потребление T%1").arg(i + 1));
    }
}

// The row starts at 5640, below the frames, which end at 5160. Its first button is as wide as the
// left-hand frames, and the last one ends at 11115 like the meter frame.
void MainWindow::buildButtonRow(QWidget* parent)
{
    auto& c = controls();
    c.ChengSetting =
        makeControl<QPushButton>(parent, "ChengSetting", QStringLiteral("Изменить настройки"));
    c.ChengSetting->setToolTip(QStringLiteral("Кнопка изменения настроек программы"));
    place(c.ChengSetting, 120, 5640, 2880, 495);
    c.MyRead =
        makeControl<QPushButton>(parent, "MyRead", QStringLiteral("Считывать текущие данные"));
    c.MyRead->setToolTip(QStringLiteral("Кнопка считывания показаний счетчика"));
    place(c.MyRead, 3120, 5640, 3000, 495);
    c.Command1 =
        makeControl<QPushButton>(parent, "Command1", QStringLiteral("Считывать время/дата"));
    place(c.Command1, 6240, 5640, 2760, 495);
    c.ExitProg = makeControl<QPushButton>(parent, "ExitProg", QStringLiteral("ВЫХОД"));
    place(c.ExitProg, 9120, 5640, 1995, 495);
    // Over the lower edge of the meter frame, just above the button row.
    c.CLR = makeControl<QPushButton>(parent, "CLR", QStringLiteral("Обнулить"));
    place(c.CLR, 9120, 4980, 1995, kButtonHeight);
    // CLR is a sibling of Frame1 and covers its lowest 180 units, from 4980 to 5160, so it must be
    // above the frame in the stacking order to be seen and clicked there.
    c.CLR->raise();
}

} // namespace shell
