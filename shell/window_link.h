#pragma once

#include "meter/link_error.h"
#include "meter/link_host.h"
#include "meter/meter_link.h"
#include "ui/busy_cursor.h"

#include <optional>

namespace shell {

class MainWindow;

// The meter link as the windows use it: the busy cursor over every window while a reply is
// awaited, and the program's events handled meanwhile.
class WindowLinkHost : public meter::LinkHost {
public:
    void waitBegins() override { busy_.emplace(); }
    void waitEnds() override { busy_.reset(); }

private:
    std::optional<ui::BusyCursor> busy_;
};

// "Ошибка связи!" (and the port's reason when there is one), with the information icon and
// the title "Error".
void reportLinkError(const meter::LinkError& error);

// The port and speed options of the main window as MyPort tests them: the first selected
// of each; 0 when none is.
meter::PortChoice portChoice(MainWindow& form2);

} // namespace shell
