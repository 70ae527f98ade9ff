#include "ctl/port_session.h"

namespace ctl {

PortSession::PortSession(const Port& port, QTextStream* trace, TracingComm::Clock::time_point start,
                         meter::LinkHost& host)
    : link_(comm(port, trace, start), host), choice_{port.com, port.rate}
{}

meter::Comm& PortSession::comm(const Port& port, QTextStream* trace,
                               TracingComm::Clock::time_point start)
{
    serial_.setDevice(port.device);
    // The link's port choice covers the main window's Com1..Com4 and leaves the port number as
    // it is for any other, so a higher COMn is set here.
    serial_.setCommPort(port.com);
    if (!trace)
        return capture_;
    tracing_ = std::make_unique<TracingComm>(capture_, *trace, port.name, start);
    return *tracing_;
}

} // namespace ctl
