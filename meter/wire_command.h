#pragma once

#include <QByteArray>

#include <vector>

namespace meter {

// The bytes of one writing command as they go on the wire: the parts in order, with a pause
// of pauseCount (the link's PauseLoop) between two parts. Most commands are one part.
struct WireCommand {
    std::vector<QByteArray> parts;
    int pauseCount = 0;

    // Every byte of every part, in order.
    QByteArray bytes() const
    {
        QByteArray all;
        for (const QByteArray& part : parts)
            all += part;
        return all;
    }

    friend bool operator==(const WireCommand&, const WireCommand&) = default;
};

} // namespace meter
