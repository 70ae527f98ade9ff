#pragma once

#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

// The keys under which a record holds a reading's values, as vendrilctl's JSON output has them,
// and what reads them back: the journal window's table and chart and the readings sheet.
namespace journal {

inline constexpr char kEnergyKey[] = "energy_kwh";
// The registers in the order every record and sheet lists them: the total first.
inline constexpr std::array<const char*, 5> kRegisterKeys{"total", "t1", "t2", "t3", "t4"};
inline constexpr char kTimesKey[] = "times";
inline constexpr int kSwitchingTimes = 4;
inline constexpr char kWeekKey[] = "week";

inline constexpr char kClockKey[] = "clock";
inline constexpr char kDateKey[] = "date";
inline constexpr char kTimeKey[] = "time";
inline constexpr char kWeekdayKey[] = "weekday";
inline constexpr char kSummerTimeKey[] = "summer_time";
// The meter's clock minus the machine's, in whole seconds; and around a clock set, what its
// read-backs found before and after it.
inline constexpr char kDriftKey[] = "drift_s";
inline constexpr char kDriftBeforeKey[] = "drift_before_s";
inline constexpr char kDriftAfterKey[] = "drift_after_s";

using Registers = std::array<std::optional<double>, kRegisterKeys.size()>;

// Each register's kWh, empty where the values hold none.
Registers registersOf(const QJsonObject& values);
// Whether the values hold any register at all: those of a reading of current data.
bool holdsRegisters(const QJsonObject& values);
// The switching times, "07:30", empty where the values hold none.
std::array<QString, kSwitchingTimes> switchingTimesOf(const QJsonObject& values);

} // namespace journal
