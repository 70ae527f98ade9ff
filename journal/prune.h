#pragma once

#include <QSqlDatabase>
#include <QSqlError>

// The removal of a journal's older records, each way at a cost that follows the smaller part:
// what goes where little goes, what stays where most goes.
namespace journal {

struct Pruned {
    qint64 removed = 0;
    QSqlError error; // valid where nothing was removed
};

// Removes the records of `db`, opened for writing with its foreign keys on, made before
// `beforeMs`; a kept record that verified a removed one keeps no link. Leaves the foreign keys on.
Pruned removeBefore(QSqlDatabase& db, qint64 beforeMs);

} // namespace journal
