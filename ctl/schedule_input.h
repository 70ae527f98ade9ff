#pragma once

#include "tariff/schedule_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <variant>

// The tariff schedule to write, from a preset, from switching times and day texts, or from a
// reading saved as JSON. Each ends in the grid window's own check (checkSchedule), so the times
// meet the same faults and messages as there.
namespace ctl {

// A schedule record, or the message that names the bad value.
using ScheduleInput = std::variant<tariff::ScheduleRecord, QString>;

// The grid's mode presets 1..4: the default switching times and one day row for every day.
ScheduleInput presetSchedule(int preset);

// times: t1..t4 as "HH:MM". days: seven day texts, Monday first, each "T1-T2-T3-T4" with zone
// 1 first; a single text stands for every day.
ScheduleInput scheduleFrom(const QStringList& times, const QStringList& days);

// The "times" and "days" of a JSON reading (readingJson); `source` names it in messages.
ScheduleInput scheduleFromJson(const QByteArray& json, const QString& source);

// The reading in the file at `path`, "-" for standard input.
ScheduleInput scheduleFromFile(const QString& path);

// Three-letter day names Monday first, as the JSON reading and the messages use them.
extern const std::array<const char*, 7> kDayNames;

// The record's day byte of day d (0 Monday .. 6 Sunday).
int recordDayOf(int d);

} // namespace ctl
