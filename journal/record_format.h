#pragma once

#include "journal/record.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The journal's records written out for people and for other programs: a line of text, a JSON
// object, a CSV row; and the readings sheet, one row per successful reading of current data.
namespace journal {

// The command under which a reading of current data is recorded.
inline constexpr char kReadCommand[] = "read";

// "2026-12-14T06:53:22.123+03:00": the instant and the offset the machine had then.
QString timeText(const QDateTime& time);

QJsonObject recordJson(const StoredRecord& stored);
QString recordText(const StoredRecord& stored);

QStringList recordCsvHeader();
QStringList recordCsvFields(const StoredRecord& stored);

QStringList readingsCsvHeader();
// The sheet's row for a successful reading of current data, or none for any other record.
std::optional<QStringList> readingCsvFields(const StoredRecord& stored);

// One CSV line: fields holding a comma, a quote or a line break (\n or \r) are quoted. Every
// CSV the programs write, the journal's and vendrilctl's, is made here.
QString csvText(const QStringList& fields);
// The same line in UTF-8.
QByteArray csvLine(const QStringList& fields);

} // namespace journal
