#pragma once

#include <chrono>

// How the meter link spends the time it waits for a reply. The program goes on handling its
// events meanwhile, so that windows repaint and other enabled windows respond, but it sleeps
// in the operating system between them: the port's descriptor and the program's own timers
// wake it, never a spinning poll.
namespace meter {

class LinkHost {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~LinkHost() = default;

    virtual Clock::time_point now() const { return Clock::now(); }

    // Handles every pending event, then returns without waiting.
    virtual void pumpEvents();

    // Sleeps until an event comes (received bytes among them) or `deadline` passes, then
    // handles the pending events and returns.
    virtual void waitForEvents(Clock::time_point deadline);

    // Around every wait for a reply: a window shows the busy cursor meanwhile.
    virtual void waitBegins() {}
    virtual void waitEnds() {}

    // The host of a program that handles its events through the Qt event loop and shows
    // nothing while it waits, such as a command-line tool.
    static LinkHost& eventLoop();
};

} // namespace meter
