#pragma once

#include <QSqlQuery>

// The number of records that a journal keeps in record_count's one row, so that "how many" costs
// no pass over millions of them. Each change to the records moves it in its own transaction.
namespace journal {

// Adds `by`, below zero for records removed.
bool countRecords(QSqlQuery& query, qint64 by);

// Sets it to `records`, what a change that rebuilt the table left.
bool setRecordCount(QSqlQuery& query, qint64 records);

} // namespace journal
