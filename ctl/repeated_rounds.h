#pragma once

#include <QTextStream>

#include <chrono>
#include <functional>

// Rounds on a schedule (round_schedule.h) until `count` are done, or for good when count is 0,
// or until Ctrl+C or SIGTERM, which ends the run once the round under way is done.
namespace ctl {

// round(n) runs round n from 0. A late start is said once on `err`. Between rounds, idle(t) is
// called in place of sleeping until t, a moment at most a few tens of milliseconds away; it may
// return before. Returns true when a stop signal ended the rounds.
bool repeatRounds(std::chrono::milliseconds period, int count, QTextStream& err,
                  const std::function<void(int)>& round,
                  const std::function<void(std::chrono::system_clock::time_point)>& idle = {});

} // namespace ctl
