#pragma once

#include "meter/command_descriptor.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace meter {

inline constexpr std::uint8_t kReadClockCommand = kClockRead.code;
inline constexpr int kClockSize = kClockRead.replySize;

// The clock block decoded into the texts of the "Дата/время" frame.
struct ClockData {
    QString Year, Month, Day, Hour, Minute, Second;
    QString DoW; // "1" (Monday) .. "7" (Sunday)
    // The meter's automatic summer-time changeover, read from the optional 8th byte.
    bool SummerHr = false;
    // Long date such as "Среда, 21 октября 2009"; empty when the bytes name no real month,
    // day or weekday.
    QString Text8;
};

// Decodes the seven clock bytes (missing ones read as 0) and the optional 8th. The meter
// does not promise valid BCD, and an invalid digit is decoded deterministically: it keeps
// the digit its place last received in this reading (see clock_data.cpp).
ClockData decodeClock(QByteArrayView bytes, bool hasEighth, std::uint8_t eighth);

} // namespace meter
