/*
 * Shows link failures in a message box and reads the main window's option buttons as 1-based port
 * and speed numbers.
 */
#include "window_link.h"

#include "shell/main_window.h"
#include "ui/message_box.h"

#include <QRadioButton>

#include <array>

namespace shell {

void reportLinkError(const meter::LinkError& error)
{
    ui::msgBox(meter::linkErrorText(error), ui::MessageKind::Information, QStringLiteral("Error"));
}

meter::PortChoice portChoice(MainWindow& form2)
{
    MainControls& c = form2.controls();
    meter::PortChoice choice{0, 0};
    const std::array<QRadioButton*, 4> ports{c.comm1, c.comm2, c.comm3, c.comm4};
    // The loop ends at the first checked button: with comm3 checked, n is 2 and com becomes 3.
    // With none checked, com stays 0.
    for (int n = 0; n < 4 && choice.com == 0; ++n)
        if (ports[n]->isChecked())
            choice.com = n + 1;
    const std::array<QRadioButton*, 5> rates{c.rate1, c.rate2, c.rate3, c.rate4, c.rate5};
    for (int n = 0; n < 5 && choice.rate == 0; ++n)
        if (rates[n]->isChecked())
            choice.rate = n + 1;
    return choice;
}

} // namespace shell
