#pragma once

#include <QTextStream>

#include <chrono>
#include <functional>

// Rounds on a schedule (round_schedule.h) until `count` are done, or for good when count is 0,
// or until Ctrl+C or SIGTERM, which ends the run once the round under way is done.
namespace ctl {

// round(n) runs round n from 0. A late start is said once on `err`. Returns true when a stop
// signal ended the rounds.
bool repeatRounds(std::chrono::milliseconds period, int count, QTextStream& err,
                  const std::function<void(int)>& round);

} // namespace ctl
