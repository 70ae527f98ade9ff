#pragma once

// The tariff grid window, Form3. How the main program wires it:
//
//   tariff::GridWindow grid;                  // lives as long as the run's windows
//   grid.links.switchingTimeText = [&](int k) { return timeBoxOfMainWindow(k)->text(); };
//   grid.links.setTariffInput = [&](qint16 l) { windows.Form2.l = l; };
//   grid.links.enableMainWindow = [&](bool on) { if (windows.Form2.isLoaded()) ... };
//   grid.links.focusMyRead = [&] { if (windows.Form2.isLoaded()) ... MyRead->setFocus(); };
//   grid.links.writeSchedule = [&](const tariff::ScheduleRecord& r) { ... C4 + 23 bytes ... };
//   windows.Form3 = &grid;                    // TarEdit shows it and disables the main window
//   shell::handToForm3(reading, grid.members); // after every current-data reading
//
// Leaving the program unloads the grid as well, which runs the unload's enableMainWindow and
// focusMyRead while the main window is going or gone: those two must not load it again.

#include "tariff/form3_members.h"
#include "tariff/schedule_record.h"
#include "ui/window.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tariff {

// What the grid needs of the main window. An empty function does nothing; an empty
// switchingTimeText gives empty times and an empty writeSchedule writes nothing.
struct GridLinks {
    // The text of the main window's box TimeT1..TimeT4, for k = 1..4.
    std::function<QString(int k)> switchingTimeText;
    // Stores the main window's MyTarif input l; called before every decoding of a day byte.
    std::function<void(qint16 l)> setTariffInput;
    std::function<void(bool enabled)> enableMainWindow;
    // Gives the focus to the main window's MyRead.
    std::function<void()> focusMyRead;
    // Sends command 0xC4 and the record's 23 bytes. True when the bytes reached an open port;
    // false when they did not and the operator has already been told so: the grid then shows
    // no success message and stays as it is.
    std::function<bool(const ScheduleRecord& record)> writeSchedule;
};

// The window's controls by their names. The cells of one weekday form a control array: the
// four list boxes share the day's name, in the order of zones 1 to 4, and each carries its
// place in the array in the property "Index" (0 for zone 1).
struct GridControls {
    QLabel* Label8 = nullptr;   // "Время переключения тарифов"
    QLineEdit* Text1 = nullptr; // t1 .. Text4 t4
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label1 = nullptr; // Monday .. Label7 Sunday
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    std::array<QListWidget*, 4> Mon{};
    std::array<QListWidget*, 4> Tue{};
    std::array<QListWidget*, 4> Wed{};
    std::array<QListWidget*, 4> Thu{};
    std::array<QListWidget*, 4> Fri{};
    std::array<QListWidget*, 4> Sat{};
    std::array<QListWidget*, 4> Sun{};
    // The ruling of the grid, "Line1" .. "Line15".
    std::array<QFrame*, 15> lines{};
    QGroupBox* Frame66 = nullptr; // "Тарифные режимы"
    QRadioButton* TT1 = nullptr;
    QRadioButton* TT2 = nullptr;
    QRadioButton* TT3 = nullptr;
    QRadioButton* TT4 = nullptr;
    QPushButton* WrTar = nullptr;    // "Записать"
    QPushButton* Command2 = nullptr; // "Отмена"
    QPushButton* Command3 = nullptr; // "ОК"

    // The switching-time boxes, t1 first.
    std::array<QLineEdit*, 4> timeBoxes() const { return {Text1, Text2, Text3, Text4}; }
    // The rows of cells, Monday first.
    std::array<std::array<QListWidget*, 4>, 7> days() const
    {
        return {Mon, Tue, Wed, Thu, Fri, Sat, Sun};
    }
};

// Form3, "Тарифная сетка": the weekly tariff schedule of the last reading as a grid of weekdays
// by zones, with the four switching times, mode presets and the writing of the schedule to
// the meter. Not modal: whoever shows it disables the main window, and closing it, whichever
// way, enables the main window again. Edits live only in the controls and go with them.
class GridWindow : public ui::Form<GridControls> {
public:
    explicit GridWindow(GridLinks links = {});

    // Mo..Su are the starting values of the grid; the window never changes them.
    Form3Members members;
    GridLinks links;

protected:
    QWidget* createWidgets() override;
    void onLoad() override;
    void onUnload() override;

private:
    void buildTimes(QWidget* top);
    void buildCells(QWidget* top);
    void buildRuling(QWidget* top);
    void buildModes(QWidget* top);
    void buildButtons(QWidget* top);
    void fillFromLastReading();
    void applyPreset(int preset);
    void writeSchedule();
};

} // namespace tariff
