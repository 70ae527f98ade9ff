/*
 * Converts the schedule record between its struct and the 23 bytes that travel. Building writes
 * each time twice and parsing takes the second copy, so a built record parses back to an equal
 * one.
 */
#include "schedule_record.h"

namespace tariff {

namespace {

constexpr int kGroupSize = 4;
// Offset of the second hour and minute pair within a group: t3, index 2, is read from bytes 2 * 4
// + 2 = 10 and 11.
constexpr int kSecondCopy = 2;

} // namespace

SwitchingTime encodeSwitchingTime(int hour, int minute)
{
    return {toBcd(hour), toBcd(minute)};
}

QString switchingTimeText(SwitchingTime time)
{
    return paddedHexText(time.hour) + QLatin1Char(':') + paddedHexText(time.minute);
}

QByteArray buildScheduleRecord(const ScheduleRecord& record)
{
    QByteArray bytes;
    bytes.reserve(kScheduleRecordSize);
    for (const SwitchingTime& time : record.times) {
        for (int copy = 0; copy < 2; ++copy) {
            bytes.append(static_cast<char>(time.hour));
            bytes.append(static_cast<char>(time.minute));
        }
    }
    for (const std::uint8_t day : record.days)
        bytes.append(static_cast<char>(day));
    return bytes;
}

std::optional<ScheduleRecord> parseScheduleRecord(QByteArrayView bytes)
{
    // Tested before at() is used, which does no range check of its own for indexes up to 22.
    if (bytes.size() < kScheduleRecordSize)
        return std::nullopt;
    const auto at = [&](int i) { return static_cast<std::uint8_t>(bytes[i]); };
    ScheduleRecord record;
    for (int t = 0; t < 4; ++t) {
        const int base = t * kGroupSize + kSecondCopy;
        record.times[t] = {at(base), at(base + 1)};
    }
    for (int d = 0; d < 7; ++d)
        record.days[d] = at(kDayBytesOffset + d);
    return record;
}

} // namespace tariff
