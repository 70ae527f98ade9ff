#pragma once

#include <QString>

#include <chrono>
#include <optional>

// When the rounds of `read --every` start: on the period's grid of this machine's local clock
// (every 15 minutes means :00, :15, :30 and :45), so that rounds do not drift by the time each
// takes. A round that runs past the next start delays that one, which then starts as soon as
// the round ends, and the grid goes on after it; rounds never overlap, though the exchange of a
// port that failed before may run on past its round (straggling_ports.h).
namespace ctl {

using WallClock = std::chrono::system_clock;

struct RoundStart {
    WallClock::time_point at;
    // The start due on the grid had passed when the round before ended.
    bool late = false;
    WallClock::time_point due;
};

class RoundSchedule {
public:
    // `utcOffset`: the local clock's offset from UTC, which the grid follows.
    RoundSchedule(std::chrono::milliseconds period, std::chrono::seconds utcOffset);

    // The first round: the grid's next point, `now` when it is on one.
    WallClock::time_point first(WallClock::time_point now);

    // The round after the one that started last, asked when that one ended at `now`.
    RoundStart next(WallClock::time_point now);

private:
    // The last grid point at or before t.
    WallClock::time_point gridFloor(WallClock::time_point t) const;

    std::chrono::milliseconds period_;
    std::chrono::seconds utcOffset_;
    WallClock::time_point due_{};
};

// A period such as "500ms", "30s", "15m" or "1h"; none for anything else or one under 100 ms.
std::optional<std::chrono::milliseconds> parsePeriod(const QString& text);

} // namespace ctl
