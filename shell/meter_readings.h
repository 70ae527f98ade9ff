#pragma once

#include "meter/meter_link.h"
#include "shell/window_link.h"
#include "tariff/form3_members.h"

namespace meter {
class Comm;
}

namespace shell {

class MainWindow;
class OperationJournal;

// The main window's two reading buttons. Each runs one exchange over the window's serial
// component and puts what was read into the window's boxes and the tariff grid's members;
// a failed exchange is reported to the operator and empties what that reading would have
// filled, so that nothing read earlier, perhaps from another meter, passes for this meter's.
class MeterReadings {
public:
    MeterReadings(MainWindow& form2, tariff::Form3Members& form3, meter::Comm& comm);

    // Makes MyRead and Command1 of the main window run the readings below.
    void connectButtons();
    // Records every exchange from now on; the caller keeps the journal.
    void setJournal(OperationJournal* journal) { journal_ = journal; }

    // MyRead: current data (energy registers, switching times, weekly schedule).
    void readCurrentData();
    // Command1: the meter clock and its summer-time changeover.
    void readClock();

private:
    MainWindow& form2_;
    tariff::Form3Members& form3_;
    WindowLinkHost host_;
    meter::MeterLink link_;
    OperationJournal* journal_ = nullptr;
};

} // namespace shell
