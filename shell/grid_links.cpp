/*
 * Packs the main window access and the schedule send into callbacks for the tariff grid; they hold
 * form2 and writing by reference, so both must outlive the returned links.
 */
#include "grid_links.h"

#include "shell/main_window.h"
#include "shell/meter_writing.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace shell {

tariff::GridLinks gridLinks(MainWindow& form2, MeterWriting& writing)
{
    tariff::GridLinks links;
    links.switchingTimeText = [&form2](int k) {
        MainControls& c = form2.controls();
        const std::array<QLineEdit*, 4> times{c.TimeT1, c.TimeT2, c.TimeT3, c.TimeT4};
        // k counts from 1, so 1 reads TimeT1 and 4 reads TimeT4; 0 or 5 gives an empty string.
        return k >= 1 && k <= 4 ? times[k - 1]->text() : QString();
    };
    links.setTariffInput = [&form2](qint16 l) { form2.l = l; };
    links.enableMainWindow = [&form2](bool enabled) {
        if (form2.isLoaded())
            form2.setEnabled(enabled);
    };
    links.focusMyRead = [&form2] {
        if (form2.isLoaded())
            form2.controls().MyRead->setFocus();
    };
    links.writeSchedule = [&writing](const tariff::ScheduleRecord& record) {
        return writing.writeSchedule(record);
    };
    return links;
}

} // namespace shell
