/*
 * Spaces out the rounds in which a failing port is asked.
 */
#include "ctl/port_backoff.h"

#include <algorithm>

namespace ctl {

int longestRoundGap(std::chrono::milliseconds period)
{
    constexpr int kRounds = 8;
    constexpr std::chrono::milliseconds kTime = std::chrono::minutes(5);
    return std::clamp(static_cast<int>(kTime / period), 1, kRounds);
}

void PortBackoff::answered()
{
    gap_ = 1;
    failing_ = false;
}

bool PortBackoff::failed(int round)
{
    const bool starts = gap_ == 1 && longestGap_ > 1;
    // With a limit of 8, failures from round 0 on lead to rounds 2, 6, 14 and 22.
    gap_ = std::min(gap_ * 2, longestGap_);
    next_ = round + gap_;
    failing_ = true;
    return starts;
}

} // namespace ctl
