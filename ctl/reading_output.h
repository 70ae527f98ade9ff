#pragma once

#include "meter/clock_data.h"
#include "meter/current_data.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// What `read` and `clock` print, one entry per port: as text for a person, as JSON (an object
// for one port, an array of them for several) or as CSV with a header row. A port that failed
// keeps its place with its error. Numbers are numbers in JSON and C-locale decimals in CSV.
namespace ctl {

// Jsonl: one compact object a line, each with the moment its exchange ended, for a stream of
// rounds that a pipe consumes line by line.
enum class Format { Text, Json, Csv, Jsonl };

// Current data decoded with QLocale::c(), so that energy texts are C decimals.
struct CurrentReading {
    QString port;
    std::optional<meter::CurrentData> data;
    QString error;
    QDateTime readAt; // when the exchange ended
};

struct ClockReading {
    QString port;
    std::optional<meter::ClockData> clock;
    // The meter's clock minus this machine's, in whole seconds; empty when the meter's date or
    // time does not exist.
    std::optional<qint64> driftSeconds;
    QString error;
    QDateTime readAt; // when the exchange ended
};

QString formatCurrent(const std::vector<CurrentReading>& readings, Format format);
QString formatClock(const std::vector<ClockReading>& readings, Format format);

} // namespace ctl
