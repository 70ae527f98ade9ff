#pragma once

#include "journal/csv_text.h"
#include "journal/record.h"
#include "journal/record_time.h"
#include "meter/command_descriptor.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The journal's records written out for people and for other programs: a line of text, a JSON
// object, a CSV row; and the readings sheet, one row per successful reading of current data.
namespace journal {

// The command under which a reading of current data is recorded.
inline constexpr const char* kReadCommand = meter::kCurrentDataRead.name;

QJsonObject recordJson(const StoredRecord& stored);
QString recordText(const StoredRecord& stored);

QStringList recordCsvHeader();
QStringList recordCsvFields(const StoredRecord& stored);

QStringList readingsCsvHeader();
// The sheet's row for a successful reading of current data, or none for any other record and for
// a verification's read-back. Its time carries the offset it was made in.
std::optional<QStringList> readingCsvFields(const StoredRecord& stored);
// The same row as a JSON object under the header's names, the registers as numbers.
std::optional<QJsonObject> readingJson(const StoredRecord& stored);

} // namespace journal
