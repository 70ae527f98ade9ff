#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The journal's tables, and the steps that bring a file of any earlier version up to date.
// PRAGMA user_version holds the number of steps a file has taken.
namespace journal {

int currentSchemaVersion();

// Why a file of this version is left alone.
QString newerVersionText(int version);

// Brings the open database up to the current version in one transaction. Returns no error, or
// why it could not: a file from a newer program is left as it is.
QSqlError migrate(QSqlDatabase& db);

} // namespace journal
