#pragma once

#include "ctl/progress_host.h"
#include "ctl/tracing_comm.h"
#include "journal/exchange_capture.h"
#include "meter/meter_link.h"
#include "meter/serial_comm.h"

#include <QString>

#include <memory>

// One port of a run: its serial port, the trace around it when asked, and the link on top.
namespace ctl {

struct Port {
    QString name; // "COM2" or the device
    int com = 1;
    QString device; // empty for a COM port
    // Its place among the ports given: what it yields is shown in that order.
    std::size_t index = 0;
    // The number of the meter on it; empty when nobody named it.
    QString meter;
    // The speed to ask at (line_speed.h); kAutoRate while it is still to be found.
    int rate = 1;
    // Its speed is the one found for it: a meter that answers there says it is still right.
    bool autoSpeed = false;
};

class PortSession {
public:
    // At the port's rate. trace may be null. The session borrows trace and host.
    PortSession(const Port& port, QTextStream* trace, TracingComm::Clock::time_point start,
                meter::LinkHost& host);

    meter::MeterLink& link() { return link_; }
    meter::PortChoice choice() const { return choice_; }
    // Once the speed of a port at auto is found.
    void setRate(int rate) { choice_.rate = rate; }
    // What the last exchange sent and received, for the journal.
    journal::ExchangeCapture& capture() { return capture_; }

private:
    meter::Comm& comm(const Port& port, QTextStream* trace, TracingComm::Clock::time_point start);

    meter::SerialComm serial_;
    journal::ExchangeCapture capture_{serial_};
    std::unique_ptr<TracingComm> tracing_;
    meter::MeterLink link_;
    meter::PortChoice choice_;
};

} // namespace ctl
