#pragma once

#include <cstdint>
#include <vector>

namespace sim {

// Ways a meter or its line misbehaves, injected into the replies. They apply
// to every reply from the moment they are set; the default is a healthy meter.
struct Faults {
    // The meter's transmitter is dead: nothing is ever sent. The meter still
    // hears and obeys commands that change its state.
    bool silent = false;
    // Send only the first N bytes of each reply (the clock's 8th byte counts
    // as part of its reply); -1 sends the whole reply.
    int shortReplyBytes = -1;
    // Send the reply in pieces of pieceBytes bytes with a pause of pieceGapMs
    // after each piece; 0 sends it in one stream.
    int pieceBytes = 0;
    int pieceGapMs = 0;
    // Bytes sent after the reply, as a line that picks up noise or a meter that
    // talks too much would.
    std::vector<std::uint8_t> extraTrailingBytes;
    // The clock reply's 8th byte (summer-time changeover) comes this many
    // milliseconds after the 7th instead of right behind it; 0 is on time.
    int lateEighthByteMs = 0;
    // The clock reply has no 8th byte at all (an older meter).
    bool noEighthByte = false;
    // The meter hears the commands that change it and answers readings, but
    // keeps its state as it was: what a write to a meter that only looks
    // alive would leave behind.
    bool ignoresWrites = false;
    // The line goes away once this many bytes of a reply longer than that have gone out, as
    // an adapter pulled out mid-reply: the terminal closes, its link is removed and the meter
    // is gone for good. -1 never.
    int vanishAfterBytes = -1;

    bool operator==(const Faults&) const = default;
};

} // namespace sim
