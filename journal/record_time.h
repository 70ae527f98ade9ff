#pragma once

#include <QDateTime>
#include <QString>

// The times records carry, always with the offset the machine had then, so that a record read
// in another zone or season still names its instant.
namespace journal {

// A journal record's: "2026-12-14T06:53:22.123+03:00".
QString timeText(const QDateTime& time);
// vendrilctl's output records, to the second: "2026-12-14T06:53:22+03:00".
QString secondsTimeText(const QDateTime& time);

} // namespace journal
