#pragma once

#include "meter/clock_data.h"
#include "meter/current_data.h"
#include "tariff/schedule_record.h"

#include <QDateTime>
#include <QString>

#include <vector>

// What a meter read back after a write holds against what was written: the fields that differ,
// each with both values. Empty when the meter holds what was written.
namespace ctl {

struct Difference {
    QString field;
    QString meter;
    QString expected;
    friend bool operator==(const Difference&, const Difference&) = default;
};

using Differences = std::vector<Difference>;

// The switching times (time1..time4) and the day schedules (MON..SUN).
Differences scheduleDifferences(const meter::CurrentData& readBack,
                                const tariff::ScheduleRecord& written);

// After a clear every register (total, t1..t4) reads zero.
Differences clearDifferences(const meter::CurrentData& readBack);

Differences summerDifferences(const meter::ClockData& readBack, bool on);

// The clock read back must show a second within [earliest, latest]: the clock as written, run
// on for the time between the write and the reading. The weekday must be that of its date.
Differences clockDifferences(const meter::ClockData& readBack, const QDateTime& earliest,
                             const QDateTime& latest);

// "time1 (meter 07:00, expected 08:00), MON (...)".
QString differencesText(const Differences& differences);

} // namespace ctl
