#pragma once

#include "journal/ordered_json.h"
#include "meter/clock_data.h"
#include "meter/current_data.h"
#include "meter/outcome.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What `read` and `clock` print: one record per port, the failed ones included, as text for a
// person, as JSON (always an array of records), as JSON lines (one record per line) or as CSV
// (a header row, then one row per record, the columns named as the flattened JSON paths); or
// the readings as OpenMetrics (openmetrics_output).
// Every record holds "schema": 1, the time its exchange ended (ISO 8601 with the offset), the
// port, its meter's number (null when unknown), its device and "ok"; a failed one holds "error":
// {code, message}, the code one of meter::outcomeCode()'s names.
namespace ctl {

enum class Format { Text, Json, JsonLines, Csv, OpenMetrics };

// The version of the records' layout; it grows only when a field changes meaning or goes.
inline constexpr int kRecordSchema = 1;

struct RecordError {
    meter::Outcome outcome = meter::Outcome::NoReply;
    QString message;
};

struct RecordHead {
    QString port;   // "COM2" or the device
    QString meter;  // the meter's number, empty when nobody named it: null in the records
    QString device; // the device the port opened
    QDateTime time; // when the exchange ended
    std::optional<RecordError> error;
};

// Current data decoded with QLocale::c(), so that energy texts are C decimals.
struct CurrentReading {
    RecordHead head;
    std::optional<meter::CurrentData> data;
};

struct ClockReading {
    RecordHead head;
    std::optional<meter::ClockData> clock;
    // The meter's clock minus this machine's, in whole seconds; empty when the meter's date or
    // time does not exist.
    std::optional<qint64> driftSeconds;
};

// The fields every record starts with, and its error last: for the commands whose records carry
// other readings, such as probe.
journal::JsonFields recordHeadFields(const RecordHead& head);
QStringList recordHeadColumns();
QStringList recordHeadCsv(const RecordHead& head);
// error.code and error.message, the last columns of every record, and their fields, empty for a
// record that holds none.
QStringList recordErrorColumns();
QStringList recordErrorCsv(const RecordHead& head);
// A CSV column named as the flattened JSON path of its value: "energy_kwh.total".
QString csvColumn(const char* key, const QString& inner);
// The records in JSON: one indented array, or with JsonLines one compact record a line.
QString jsonRecords(const journal::JsonItems& records, Format format);

QString formatCurrent(const std::vector<CurrentReading>& readings, Format format);
QString formatClock(const std::vector<ClockReading>& readings, Format format);

} // namespace ctl
