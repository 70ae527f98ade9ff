#pragma once

#include <chrono>

// A port that fails in a round of --every is asked only every 2nd round after it, then every
// 4th, doubling up to a limit, so that a dead meter is not asked, and its reply waited for, in
// every round; its first answer puts it back in every round.
namespace ctl {

// The longest gap between two rounds a failing port is asked in: 8 rounds, and no more than
// 5 minutes of the period, so that a meter plugged back in is read again soon.
int longestRoundGap(std::chrono::milliseconds period);

class PortBackoff {
public:
    explicit PortBackoff(int longestGap) : longestGap_(longestGap) {}

    // Whether the port is asked in round n (from 0).
    bool due(int round) const { return round >= next_; }
    // The round the port is asked in next.
    int nextRound() const { return next_; }
    // Whether it failed the last time it was asked.
    bool failing() const { return failing_; }

    // The port answered in the round it was asked in.
    void answered();
    // It failed in round n. True when that starts the skipping: it had answered, or never been
    // asked, before.
    bool failed(int round);

private:
    int longestGap_;
    int gap_ = 1;
    int next_ = 0;
    bool failing_ = false;
};

} // namespace ctl
