#include "journal/origin.h"

#include <QSqlQuery>
#include <QVariant>

namespace journal {

qint64 highestNumber(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT coalesce(max(id), 0) FROM records")) || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

QSqlError startOriginForFreedNumbers(QSqlDatabase& db, qint64 highestBefore)
{
    const qint64 highest = highestNumber(db);
    if (highest >= highestBefore)
        return {};
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return query.lastError();
    // An origin whose first number is past the highest holds no record any more: the numbers
    // it gave out may be in a store, so its successor is a new one.
    const QString statements[] = {
        QStringLiteral("DELETE FROM journal_origins WHERE first_id > :highest"),
        QStringLiteral("INSERT INTO journal_origins VALUES (:highest + 1, "
                       "lower(hex(randomblob(16))))"),
        QStringLiteral("UPDATE central_acknowledged SET up_to = min(up_to, :highest)"),
        QStringLiteral("DELETE FROM central_revisions WHERE id > :highest"),
    };
    for (const QString& statement : statements) {
        query.prepare(statement);
        query.bindValue(QStringLiteral(":highest"), highest);
        if (!query.exec()) {
            const QSqlError failed = query.lastError();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return failed;
        }
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError failed = query.lastError();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return failed;
    }
    return {};
}

} // namespace journal
