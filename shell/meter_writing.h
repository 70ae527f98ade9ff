#pragma once

#include "meter/meter_link.h"
#include "meter/wire_command.h"
#include "shell/window_link.h"
#include "tariff/schedule_record.h"

class QLineEdit;

namespace meter {
class Comm;
}

namespace shell {

class MainWindow;
class OperationJournal;

// The main window's buttons that change the meter: the clock editor of the frame
// "Дата/время", the summer-time changeover and the clear; and the send of the tariff grid.
// Each sends its bytes and closes the port without awaiting an answer. A write that did not
// reach an open port is reported as a link error and claims no success: the clock stays in
// its edit mode and the grid stays open, so nothing typed is lost.
class MeterWriting {
public:
    MeterWriting(MainWindow& form2, meter::Comm& comm);

    // Makes QwData, WrData, WrDataCancel, Command2 and CLR of the main window run the
    // handlers below.
    void connectButtons();
    // Records every exchange from now on; the caller keeps the journal.
    void setJournal(OperationJournal* journal) { journal_ = journal; }

    // QwData: unlocks the clock fields and locks out everything else but the two buttons
    // that leave the edit mode.
    void editClock();
    // WrData: checks the fields one at a time, shows the weekday, sends the clock and leaves
    // the edit mode.
    void writeClock();
    // WrDataCancel: leaves the edit mode; the fields keep what was typed.
    void cancelClockEdit();
    // Command2: the meter's automatic summer-time changeover as SummerHr shows it.
    void sendSummerTime();
    // CLR: clears the meter once the operator confirms, and empties the registers shown.
    void clearMeter();

    // The grid window's send: true when the schedule reached an open port. Otherwise the
    // failure has been shown and the windows are left as they are.
    bool writeSchedule(const tariff::ScheduleRecord& record);

private:
    // Sends the bytes and records the exchange under the command's name.
    std::optional<meter::LinkError> send(const QString& command, const meter::WireCommand& bytes);
    void setClockEditMode(bool editing);
    QLineEdit* clockBox(int field);

    MainWindow& form2_;
    WindowLinkHost host_;
    meter::MeterLink link_;
    OperationJournal* journal_ = nullptr;
};

} // namespace shell
