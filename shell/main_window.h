#pragma once

#include "shell/settings/settings_file.h"
#include "ui/window.h"

#include <QtGlobal>

#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace shell {

struct AppWindows;

// Every control of the main window, by its name. Valid while the window is loaded.
struct MainControls {
    QMenu* menFile = nullptr;
    QAction* menExit = nullptr;
    QAction* help = nullptr;

    QGroupBox* Frame6 = nullptr; // "Порт"
    QRadioButton* comm1 = nullptr;
    QRadioButton* comm2 = nullptr;
    QRadioButton* comm3 = nullptr;
    QRadioButton* comm4 = nullptr;
    QGroupBox* Frame8 = nullptr; // "Скорость"
    QRadioButton* rate1 = nullptr;
    QRadioButton* rate2 = nullptr;
    QRadioButton* rate3 = nullptr;
    QRadioButton* rate4 = nullptr;
    QRadioButton* rate5 = nullptr;

    QGroupBox* Frame7 = nullptr; // "Настройки", the locked settings panel
    QCheckBox* CheckRead = nullptr;
    QCheckBox* CheckData = nullptr;
    QCheckBox* CheckCLR = nullptr;
    QCheckBox* SummerHour = nullptr;
    QPushButton* change = nullptr;

    QGroupBox* Frame1 = nullptr; // "Многотарифный счетчик"
    QGroupBox* Frame2 = nullptr; // "Расписание тарифов по дням"
    QLineEdit* Text1 = nullptr;  // Monday .. Text7 Sunday
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QPushButton* TarEdit = nullptr;

    QGroupBox* Frame3 = nullptr; // "Дата/время"
    QLineEdit* Year = nullptr;
    QLineEdit* Month = nullptr;
    QLineEdit* Day = nullptr;
    QLineEdit* Hour = nullptr;
    QLineEdit* Minute = nullptr;
    QLineEdit* Second = nullptr;
    QLineEdit* DoW = nullptr;
    QLineEdit* Text8 = nullptr;
    QPushButton* QwData = nullptr;
    QPushButton* WrData = nullptr;
    QPushButton* WrDataCancel = nullptr;
    QPushButton* Command2 = nullptr;
    QCheckBox* SummerHr = nullptr;
    QLabel* lblSummerHr = nullptr;

    QGroupBox* Frame4 = nullptr; // "Время включения тарифа чч:мм"
    QLineEdit* TimeT1 = nullptr;
    QLineEdit* TimeT2 = nullptr;
    QLineEdit* TimeT3 = nullptr;
    QLineEdit* TimeT4 = nullptr;

    QGroupBox* Frame5 = nullptr; // "Потребление электро-энергии в кВт*ч"
    QLineEdit* TarAll = nullptr;
    QLineEdit* Tar1 = nullptr;
    QLineEdit* Tar2 = nullptr;
    QLineEdit* Tar3 = nullptr;
    QLineEdit* Tar4 = nullptr;

    QPushButton* ChengSetting = nullptr;
    QPushButton* MyRead = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CLR = nullptr;
    QPushButton* ExitProg = nullptr;
};

// Click handlers of the buttons whose work lives outside this window (meter commands, the
// clock editor, the tariff grid). The window calls the one set at the time of the click; an
// empty one does nothing. Set them once, before the run starts: they survive unload and load.
struct MainWindowHandlers {
    std::function<void()> MyRead;       // read current data
    std::function<void()> Command1;     // read the meter clock
    std::function<void()> QwData;       // enter the clock edit mode
    std::function<void()> WrData;       // write the edited clock
    std::function<void()> WrDataCancel; // leave the clock edit mode
    std::function<void()> Command2;     // send the summer-time changeover
    std::function<void()> CLR;          // clear the meter
    // Without a handler, TarEdit shows the grid window (AppWindows::Form3) and disables this one.
    std::function<void()> TarEdit;
};

// Form2, the main window. It holds the run's settings: the members below as read at load and
// changed by the settings panel, and settings (SettingsHeader, UserName, Password) as last
// read or written.
class MainWindow : public ui::Form<MainControls> {
public:
    explicit MainWindow(AppWindows& windows);

    qint16 DataCheck = 0;
    qint16 ReadCheck = 0;
    qint16 ChengPasw = 0;
    qint16 CLRCheck = 0;
    qint16 SummerHourCheck = 0;
    qint16 com = 0;
    Settings settings;
    // The day-schedule byte last handed to MyTarif.
    qint16 l = 0;
    // The date being written to the meter clock, each set once its field has passed the
    // digit check.
    int Ye = 0;
    int Mo = 0;
    int Da = 0;

    // The day number of Ye, Mo, Da: days since 31 December 1995, so that mod 7 it gives 1
    // for Monday .. 6 for Saturday and 0 for Sunday.
    double DayOfWeek() const;

    MainWindowHandlers handlers;

    // Rewrites the settings file from settings with this run's keys. When it cannot be written
    // the old file stays, the operator is told (once, until a later write succeeds), and the
    // program goes on; returns false then.
    bool MyReader();

    // The port option for port n (1..4), or null for any other n.
    QRadioButton* commOption(int n);

protected:
    QWidget* createWidgets() override;
    void onLoad() override;
    void onUnload() override;

private:
    void buildPortFrame(QWidget* parent);
    void buildSettingsFrame(QWidget* parent);
    void buildMeterFrame(QWidget* parent);
    void buildScheduleFrame(QGroupBox* meter);
    void buildClockFrame(QGroupBox* meter);
    void buildEnergyFrames(QGroupBox* meter);
    void buildButtonRow(QWidget* parent);
    void connectHandlers();
    void exitProgram();
    void showTariffGrid();
    void runHook(const std::function<void()>& hook);

    AppWindows& windows_;
    bool notSavedReported_ = false;
};

} // namespace shell
