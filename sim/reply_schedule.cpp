/*
 * Turns a reply into bytes paired with the time offset at which each is due. Faults first reshape
 * the bytes and then stretch the timing: pauses add up in one running delay that goes on top of
 * the plain wire time.
 */
#include "sim/reply_schedule.h"

#include "sim/line_speed.h"

namespace sim {

namespace {

// The end of byte slot n on the wire, computed from the start each time so
// that rounding never adds up over a long reply.
std::chrono::nanoseconds wireTime(long long slots, int baud)
{
    return std::chrono::nanoseconds{slots * bitsPerByte(baud) * 1'000'000'000LL / baud};
}

} // namespace

std::vector<TimedByte> scheduleReply(const std::vector<std::uint8_t>& reply, const Faults& faults,
                                     int baud, bool isClockReply)
{
    constexpr std::size_t eighthByte = 7;
    if (faults.silent || baud <= 0)
        return {};

    std::vector<std::uint8_t> bytes = reply;
    if (isClockReply && faults.noEighthByte && bytes.size() > eighthByte)
        bytes.erase(bytes.begin() + eighthByte);
    if (faults.shortReplyBytes >= 0 && bytes.size() > std::size_t(faults.shortReplyBytes))
        bytes.resize(std::size_t(faults.shortReplyBytes));
    // Taken before the extra bytes go on, so that one of them landing at index 7 is not delayed as
    // the clock's eighth byte.
    const std::size_t replyLength = bytes.size();
    bytes.insert(bytes.end(), faults.extraTrailingBytes.begin(), faults.extraTrailingBytes.end());

    std::vector<TimedByte> schedule;
    schedule.reserve(bytes.size());
    std::chrono::nanoseconds delay{0};
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (faults.pieceBytes > 0 && k > 0 && k % std::size_t(faults.pieceBytes) == 0)
            delay += std::chrono::milliseconds{faults.pieceGapMs};
        const bool lateEighth = isClockReply && !faults.noEighthByte && k == eighthByte &&
                                k < replyLength && faults.lateEighthByteMs > 0;
        if (lateEighth)
            delay += std::chrono::milliseconds{faults.lateEighthByteMs};
        // The first byte is due at the end of slot 2: at 1200 baud that is 20 bits, or 16,666,666
        // ns.
        schedule.push_back({wireTime(static_cast<long long>(k) + 2, baud) + delay, bytes[k]});
    }
    return schedule;
}

} // namespace sim
