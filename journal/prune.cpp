#include "journal/prune.h"

#include "journal/record_count.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace journal {

namespace {

// How many records are kept, and whether more than that go.
struct Parts {
    qint64 kept = 0;
    bool mostGo = false;
};

std::optional<Parts> partsOf(QSqlQuery& query, qint64 beforeMs)
{
    Parts parts;
    query.prepare(QStringLiteral("SELECT count(*) FROM records WHERE time_ms >= ?"));
    query.addBindValue(beforeMs);
    if (!query.exec() || !query.next())
        return std::nullopt;
    parts.kept = query.value(0).toLongLong();
    // Counted no further than the kept ones, so that this costs what the smaller part costs.
    query.prepare(
        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM records WHERE time_ms < ? LIMIT ?)"));
    query.addBindValue(beforeMs);
    query.addBindValue(parts.kept + 1);
    if (!query.exec() || !query.next())
        return std::nullopt;
    parts.mostGo = query.value(0).toLongLong() > parts.kept;
    query.finish();
    return parts;
}

Pruned deleteOneByOne(QSqlDatabase& db, qint64 beforeMs)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return {0, query.lastError()};
    const auto abandon = [&db](const QSqlError& error) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return Pruned{0, error};
    };
    query.prepare(QStringLiteral("DELETE FROM records WHERE time_ms < ?"));
    query.addBindValue(beforeMs);
    if (!query.exec())
        return abandon(query.lastError());
    const qint64 removed = query.numRowsAffected();
    if (!countRecords(query, -removed) || !query.exec(QStringLiteral("COMMIT")))
        return abandon(query.lastError());
    return {removed, {}};
}

// The kept records are set aside, the table emptied at once and the kept ones put back with
// their numbers: a delete of each removed record would cost seconds a million.
Pruned keepTheTail(QSqlDatabase& db, qint64 beforeMs)
{
    QSqlQuery query(db);
    // Emptying the table at once is refused while the links are checked; the one link that
    // a removal changes is cleared here instead.
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = OFF")))
        return {0, query.lastError()};
    const auto restore = [&db](Pruned pruned) {
        QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        return pruned;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return restore({0, query.lastError()});
    const auto abandon = [&db, &restore](const QSqlError& error) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return restore({0, error});
    };
    query.prepare(
        QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM records WHERE time_ms >= ?"));
    query.addBindValue(beforeMs);
    if (!query.exec())
        return abandon(query.lastError());
    query.prepare(QStringLiteral("UPDATE temp.kept SET verifies = NULL WHERE verifies > 0 AND "
                                 "(SELECT time_ms FROM records WHERE id = kept.verifies) < ?"));
    query.addBindValue(beforeMs);
    if (!query.exec())
        return abandon(query.lastError());
    if (!query.exec(QStringLiteral("DELETE FROM records")))
        return abandon(query.lastError());
    const qint64 all = query.numRowsAffected();
    if (!query.exec(QStringLiteral("INSERT INTO records SELECT * FROM temp.kept")))
        return abandon(query.lastError());
    const qint64 kept = query.numRowsAffected();
    if (!setRecordCount(query, kept))
        return abandon(query.lastError());
    for (const char* statement : {"DROP TABLE temp.kept", "COMMIT"})
        if (!query.exec(QLatin1String(statement)))
            return abandon(query.lastError());
    return restore({all - kept, {}});
}

} // namespace

Pruned removeBefore(QSqlDatabase& db, qint64 beforeMs)
{
    QSqlQuery query(db);
    // Debian's SQLite zeroes every page that a removal frees and writes it again into the log:
    // a prune of a year wrote its 3.7 GB once more, took seconds for each million records and
    // could not be done at all on a disk short of that room. FAST still zeroes removed records
    // inside the pages that are written anyway; whole pages freed keep their bytes until new
    // records take them.
    if (!query.exec(QStringLiteral("PRAGMA secure_delete")) || !query.next())
        return {0, query.lastError()};
    static const char* const kModes[] = {"OFF", "ON", "FAST"};
    const int mode = std::clamp(query.value(0).toInt(), 0, 2);
    if (!query.exec(QStringLiteral("PRAGMA secure_delete = FAST")))
        return {0, query.lastError()};
    const auto parts = partsOf(query, beforeMs);
    const Pruned pruned = !parts          ? Pruned{0, query.lastError()}
                          : parts->mostGo ? keepTheTail(db, beforeMs)
                                          : deleteOneByOne(db, beforeMs);
    query.exec(QStringLiteral("PRAGMA secure_delete = %1").arg(QLatin1String(kModes[mode])));
    return pruned;
}

} // namespace journal
