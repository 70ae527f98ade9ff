#include "link_host.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace meter {

void LinkHost::pumpEvents()
{
    QCoreApplication::processEvents();
}

void LinkHost::waitForEvents(Clock::time_point deadline)
{
    const auto left = deadline - now();
    if (left <= Clock::duration::zero()) {
        pumpEvents();
        return;
    }
    // The timer bounds the sleep: without another event it is what wakes the loop at the
    // deadline. Rounded up, so that the wake never comes before the deadline.
    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    deadlineTimer.setTimerType(Qt::PreciseTimer);
    deadlineTimer.start(std::chrono::ceil<std::chrono::milliseconds>(left));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

LinkHost& LinkHost::eventLoop()
{
    static LinkHost host;
    return host;
}

} // namespace meter
