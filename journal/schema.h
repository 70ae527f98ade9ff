#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The journal's tables, and the steps that bring a file of any earlier version up to date.
// PRAGMA user_version holds the number of steps a file has taken.
namespace journal {

int currentSchemaVersion();

// The first version whose records name the meter that answered.
constexpr int kMetersSchemaVersion = 3;

// The first version that keeps the number of its records in record_count's one row.
constexpr int kCountedSchemaVersion = 5;

// Why a file of this version is left alone.
QString newerVersionText(int version);

// Why a file of a version below zero, which no program makes, is taken for a damaged one.
QString unknownVersionText(int version);

// Brings the open database up to the current version in one transaction. Returns no error, or
// why it could not: a file from a newer program, or of a version no program makes, is left as it
// is.
QSqlError migrate(QSqlDatabase& db);

} // namespace journal
