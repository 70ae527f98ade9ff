#pragma once

#include "journal/record.h"

#include <QSqlQuery>
#include <QString>

// A record as a row of the journal's table: the one place that knows how each field is stored,
// for the store and for whatever fills a journal in bulk.
namespace journal {

// The statement that adds a row; its values are bound by bindRecord().
QString insertStatement();

// The statement that rewrites the row whose id is bound after the record's fields.
QString updateStatement();

// Binds the record's fields in the order of the columns insertStatement() names.
void bindRecord(QSqlQuery& query, const Record& record);

} // namespace journal
