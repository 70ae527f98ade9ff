/*
 * Runs a callback once per round at the times a RoundSchedule gives, until the count is reached or
 * a stop is asked for. Each pass waits for the start in slices of at most 50 ms, runs the round on
 * the calling thread, then asks the schedule for the next start with the time at which the round
 * ended.
 */
#include "ctl/repeated_rounds.h"

#include "ctl/port_fleet.h"
#include "ctl/round_schedule.h"
#include "ctl/user_text.h"
#include "platform/stop_signals.h"

#include <QDateTime>

#include <algorithm>
#include <thread>

namespace ctl {

namespace {

// How long a stop request may wait between rounds before it is seen.
constexpr std::chrono::milliseconds kStopCheck{50};

// Sleeps, or idles, until `at`; false when a stop was asked for first.
bool sleepUntil(WallClock::time_point at, const platform::StopSignals& stop,
                const std::function<void(WallClock::time_point)>& idle)
{
    for (;;) {
        if (stop.requested())
            return false;
        const auto now = WallClock::now();
        if (now >= at)
            return true;
        // An idle callback may return early: the loop then reads the clock again, and only
        // reaching `at` or a stop request ends the wait.
        const auto until = std::min(at, now + kStopCheck);
        if (idle)
            idle(until);
        else
            std::this_thread::sleep_until(until);
    }
}

QString clockText(WallClock::time_point t)
{
    return QDateTime::fromMSecsSinceEpoch(
               std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count())
        .toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace

bool repeatRounds(std::chrono::milliseconds period, int count, QTextStream& err,
                  const std::function<void(int)>& round,
                  const std::function<void(WallClock::time_point)>& idle)
{
    const platform::StopSignals stop;
    // The offset from UTC is read once, so the grid keeps it for the whole run.
    RoundSchedule schedule(period,
                           std::chrono::seconds(QDateTime::currentDateTime().offsetFromUtc()));
    WallClock::time_point start = schedule.first(WallClock::now());
    for (int n = 0; count == 0 || n < count; ++n) {
        if (!sleepUntil(start, stop, idle))
            return true;
        round(n);
        if (stop.requested())
            return true;
        // Leaves before next(), so a counted run reports no late start after its last round. With
        // count 0 this does not match, as n + 1 starts at 1.
        if (n + 1 == count)
            break;
        const RoundStart next = schedule.next(WallClock::now());
        if (next.late) {
            const std::lock_guard guard(outputLock());
            err << "vendrilctl: "
                << UserText::tr("the round due at %1 starts late: the one before ran past its "
                                "period")
                       .arg(clockText(next.due))
                << '\n';
            err.flush();
        }
        start = next.at;
    }
    return false;
}

} // namespace ctl
