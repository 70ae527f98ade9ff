#pragma once

#include "journal/ordered_json.h"
#include "journal/reading_keys.h"
#include "meter/clock_data.h"
#include "meter/current_data.h"
#include "meter/write_commands.h"

#include <QJsonObject>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// A decoded reading as the values of its record, in the order vendrilctl prints them; the
// program's journal records and vendrilctl's output, records and journal alike, are made from
// these, so that a reading has one set of names wherever it is kept.
namespace journal {

// energy_kwh {total, t1..t4} in kWh, times (four "HH:MM"), week (seven day texts, Monday
// first). `decodedWith` is the locale the energy texts were decoded in (the program uses the
// user's).
JsonFields currentValues(const meter::CurrentData& data, const QLocale& decodedWith = QLocale::c());
// The same values as a journal record holds them.
QJsonObject currentRecordValues(const meter::CurrentData& data,
                                const QLocale& decodedWith = QLocale::c());
// The registers' texts in kRegisterKeys' order, and one in kWh.
std::array<QString, kRegisterKeys.size()> registerTexts(const meter::CurrentData& data);
double kwh(const QString& registerText, const QLocale& decodedWith = QLocale::c());

// clock {date, time, weekday, summer_time (null when the meter sent no 8th byte)}, drift_s
// (null when the meter's date or time does not exist).
JsonFields clockValues(const meter::ClockData& clock, std::optional<qint64> driftSeconds);
QJsonObject clockRecordValues(const meter::ClockData& clock, std::optional<qint64> driftSeconds);
// "2009-10-21" and "15:30:45" as the meter's digits give them.
QString clockDateText(const meter::ClockData& clock);
QString clockTimeText(const meter::ClockData& clock);

// What a write puts in the meter, under the reading's keys: the clock set (clock.date,
// clock.time, clock.weekday) and the summer-time switch (clock.summer_time).
QJsonObject clockSettingValues(const meter::ClockSetting& setting);
QJsonObject summerValues(bool on);
// A drift, or null when it is not known.
QJsonValue driftValue(std::optional<qint64> seconds);

} // namespace journal
