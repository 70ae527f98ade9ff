#pragma once

// Ctrl+C and a service manager's stop (SIGINT, SIGTERM) taken as a request to finish what is
// under way and stop, instead of ending the program on the spot. A second such signal ends it
// as usual.
namespace platform {

class StopSignals {
public:
    // Installs the handlers; the destructor puts the ones before back. One at a time.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool requested() const;
};

} // namespace platform
