#include "main_window.h"

#include "meter/clock_fields.h"
#include "shell/app_windows.h"
#include "shell/settings_lock.h"
#include "ui/controls.h"
#include "ui/message_box.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>

// What the main window does: its handlers, loading the settings into it and leaving it. Its
// controls are built in main_window_layout.cpp.
namespace shell {

MainWindow::MainWindow(AppWindows& windows) : Form(QStringLiteral("Form2")), windows_(windows) {}

void MainWindow::connectHandlers()
{
    auto& c = controls();
    QObject::connect(c.menExit, &QAction::triggered, [this] { unload(); });
    QObject::connect(c.help, &QAction::triggered, [this] { windows_.frmAbout.show(); });
    QObject::connect(c.ExitProg, &QPushButton::clicked, [this] { exitProgram(); });

    QObject::connect(c.ChengSetting, &QPushButton::clicked, [this] { openLogin(windows_); });
    QObject::connect(c.change, &QPushButton::clicked, [this] { lockSettingsPanel(windows_); });
    ui::onCheckClick(c.CheckData, [this] {
        storeSwitch(*this, controls().CheckData, DataCheck, DataCheckField);
    });
    ui::onCheckClick(c.CheckRead, [this] {
        storeSwitch(*this, controls().CheckRead, ReadCheck, ReadCheckField);
    });
    ui::onCheckClick(c.CheckCLR,
                     [this] { storeSwitch(*this, controls().CheckCLR, CLRCheck, CLRCheckField); });
    ui::onCheckClick(c.SummerHour, [this] {
        storeSwitch(*this, controls().SummerHour, SummerHourCheck, SummerHourField);
    });
    for (int n = 1; n <= 4; ++n)
        ui::onOptionClick(commOption(n), [this, n] { storePort(*this, n); });

    const std::array<std::pair<QPushButton*, std::function<void()> MainWindowHandlers::*>, 7> hooks{
        {
            {c.MyRead, &MainWindowHandlers::MyRead},
            {c.Command1, &MainWindowHandlers::Command1},
            {c.QwData, &MainWindowHandlers::QwData},
            {c.WrData, &MainWindowHandlers::WrData},
            {c.WrDataCancel, &MainWindowHandlers::WrDataCancel},
            {c.Command2, &MainWindowHandlers::Command2},
            {c.CLR, &MainWindowHandlers::CLR},
        }};
    for (const auto& [button, hook] : hooks)
        QObject::connect(button, &QPushButton::clicked, [this, hook] { runHook(handlers.*hook); });
    QObject::connect(c.TarEdit, &QPushButton::clicked, [this] {
        if (handlers.TarEdit)
            handlers.TarEdit();
        else
            showTariffGrid();
    });
}

void MainWindow::runHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

void MainWindow::onLoad()
{
    AppWindows& w = windows_;
    settings = readSettings(w.Form1.Syst, w.Form1.scrambler);
    DataCheck = static_cast<qint16>(settings.code(DataCheckField));
    ReadCheck = static_cast<qint16>(settings.code(ReadCheckField));
    ChengPasw = static_cast<qint16>(settings.code(ChengPaswField));
    CLRCheck = static_cast<qint16>(settings.code(CLRCheckField));
    SummerHourCheck = static_cast<qint16>(settings.code(SummerHourField));
    com = static_cast<qint16>(settings.code(ComField));

    // A stored 2 clears a box and any other value ticks it. Each change runs the box's click
    // handler, which stores the box's own 1 or 2 back.
    auto& c = controls();
    ui::setCheckValue(c.CheckData, DataCheck == 2 ? 0 : 1);
    ui::setCheckValue(c.CheckCLR, CLRCheck == 2 ? 0 : 1);
    ui::setCheckValue(c.CheckRead, ReadCheck == 2 ? 0 : 1);
    ui::setCheckValue(c.SummerHour, SummerHourCheck == 2 ? 0 : 1);

    if (QRadioButton* port = commOption(com))
        port->setChecked(true);

    // The load only ever enables the tariff editor; locking the panel is what disables it.
    if (c.CheckRead->isChecked())
        c.TarEdit->setEnabled(true);
    c.QwData->setEnabled(c.CheckData->isChecked());
    c.CLR->setEnabled(c.CheckCLR->isChecked());

    c.SummerHour->setVisible(false);
    c.SummerHour->setEnabled(false);
    move(2300, 2000);
}

void MainWindow::onUnload()
{
    unload();
    windows_.Form1.unload();
    if (windows_.Form3)
        windows_.Form3->unload();
    windows_.frmLogin.unload();
}

void MainWindow::exitProgram()
{
    MyReader();
    unload();
    windows_.frmAbout.unload();
    if (windows_.Form3)
        windows_.Form3->unload();
}

void MainWindow::showTariffGrid()
{
    if (!windows_.Form3)
        return;
    windows_.Form3->show();
    setEnabled(false);
}

bool MainWindow::MyReader()
{
    // The header in memory is what was last written, and a rewrite carries this start's keys.
    const Scrambler& keys = windows_.Form1.scrambler;
    settings.SettingsHeader[Key1Field] = static_cast<char>(keys.rgb1);
    settings.SettingsHeader[Key2Field] = static_cast<char>(keys.rgb2);
    settings.SettingsHeader[Key3Field] = static_cast<char>(keys.rgb3);
    settings.SettingsHeader[Key4Field] = static_cast<char>(keys.rgb4);
    if (writeSettings(windows_.Form1.Syst, settings, windows_.Form1.scrambler)) {
        notSavedReported_ = false;
        return true;
    }
    // One unwritable folder fails every write of the load and of each later click alike; the
    // operator hears of it once, and again only after a write has gone through in between.
    if (!notSavedReported_)
        ui::msgBox(settingsNotSavedText(), ui::MessageKind::Critical);
    notSavedReported_ = true;
    return false;
}

double MainWindow::DayOfWeek() const
{
    return meter::dayNumber(Ye, Mo, Da);
}

QRadioButton* MainWindow::commOption(int n)
{
    auto& c = controls();
    switch (n) {
    case 1:
        return c.comm1;
    case 2:
        return c.comm2;
    case 3:
        return c.comm3;
    case 4:
        return c.comm4;
    default:
        return nullptr;
    }
}

} // namespace shell
