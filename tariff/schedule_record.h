#pragma once

#include "tariff/bcd.h"
#include "tariff/day_schedule.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The tariff schedule record: the 23 data bytes of the schedule write and the first 23
// bytes of the current-data reply. Four switching times, each stored twice as a group of
// four bytes (hour, minute, hour, minute), then seven day-schedule bytes, Sunday first.
namespace tariff {

constexpr int kScheduleRecordSize = 23;
constexpr int kDayBytesOffset = 16;

// A switching time as it travels: hour then minute, each in packed BCD (07:30 is 0x07 0x30).
struct SwitchingTime {
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    friend bool operator==(const SwitchingTime&, const SwitchingTime&) = default;
};

// Index of each weekday in ScheduleRecord::days, in the record's order.
enum RecordDay { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct ScheduleRecord {
    std::array<SwitchingTime, 4> times{}; // t1..t4
    std::array<std::uint8_t, 7> days{};   // indexed by RecordDay
    friend bool operator==(const ScheduleRecord&, const ScheduleRecord&) = default;
};

// hour and minute as two BCD bytes; the caller has checked 0..23 and 0..59.
SwitchingTime encodeSwitchingTime(int hour, int minute);

// "07:30": each byte's two hexadecimal digits, so an invalid byte 0x1F shows as "1F".
QString switchingTimeText(SwitchingTime time);

// The 23 bytes, with both copies of each switching time equal.
QByteArray buildScheduleRecord(const ScheduleRecord& record);

// Reads the first 23 bytes. The meter's copies of a time may differ; the second copy is
// the one shown, the first is ignored. Empty when fewer than 23 bytes are given.
std::optional<ScheduleRecord> parseScheduleRecord(QByteArrayView bytes);

} // namespace tariff
