/*
 * Fixes the order of the boxes for current data, so that filling and emptying go through the same
 * lists: a box left out of its list is neither filled nor cleared.
 */
#include "shell/reading_boxes.h"

#include "shell/main_window.h"
#include "ui/controls.h"

#include <QLineEdit>

#include <initializer_list>

namespace shell {

std::array<QLineEdit*, 4> switchingTimeBoxes(MainControls& c)
{
    return {c.TimeT1, c.TimeT2, c.TimeT3, c.TimeT4};
}

std::array<QLineEdit*, 4> tariffRegisterBoxes(MainControls& c)
{
    return {c.Tar1, c.Tar2, c.Tar3, c.Tar4};
}

std::array<QLineEdit*, 7> dayScheduleBoxes(MainControls& c)
{
    return {c.Text1, c.Text2, c.Text3, c.Text4, c.Text5, c.Text6, c.Text7};
}

void forgetEnergy(MainControls& c)
{
    c.TarAll->clear();
    for (QLineEdit* box : tariffRegisterBoxes(c))
        box->clear();
}

void forgetCurrentData(MainControls& c)
{
    forgetEnergy(c);
    for (QLineEdit* box : switchingTimeBoxes(c))
        box->clear();
    for (QLineEdit* box : dayScheduleBoxes(c))
        box->clear();
}

void forgetClock(MainControls& c)
{
    for (QLineEdit* box : {c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.DoW, c.Text8})
        box->clear();
    // Only SummerHr is reset here; the stored option SummerHour keeps its state.
    ui::setCheckValue(c.SummerHr, 0);
}

} // namespace shell
