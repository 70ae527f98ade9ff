#pragma once

#include <QSqlDatabase>
#include <QSqlError>

// The journal's numbers as central stores know them: each record by the origin its number
// belongs to and the number itself. SQLite numbers a new record one above the highest there is,
// so a prune that takes the newest records frees numbers that a store may already hold; the
// numbers that come again belong to a new origin.
namespace journal {

// The highest record number in use; 0 for a journal without records.
qint64 highestNumber(QSqlDatabase& db);

// After records were removed from `db` (opened for writing, of the current schema), where the
// highest number in use fell below `highestBefore`: the numbers from the new highest on start an
// origin of their own, and what the stores acknowledged steps back to the numbers still in use.
QSqlError startOriginForFreedNumbers(QSqlDatabase& db, qint64 highestBefore);

} // namespace journal
