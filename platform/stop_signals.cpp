#include "stop_signals.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

using Handler = void (*)(int);
Handler previousInterrupt = SIG_DFL;
Handler previousTerminate = SIG_DFL;

extern "C" void requestStop(int signal)
{
    stopRequested = 1;
    std::signal(signal, SIG_DFL);
}

} // namespace

StopSignals::StopSignals()
{
    stopRequested = 0;
    previousInterrupt = std::signal(SIGINT, requestStop);
    previousTerminate = std::signal(SIGTERM, requestStop);
}

StopSignals::~StopSignals()
{
    std::signal(SIGINT, previousInterrupt == SIG_ERR ? SIG_DFL : previousInterrupt);
    std::signal(SIGTERM, previousTerminate == SIG_ERR ? SIG_DFL : previousTerminate);
}

bool StopSignals::requested() const
{
    return stopRequested != 0;
}

} // namespace platform
