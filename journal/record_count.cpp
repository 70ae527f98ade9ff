#include "journal/record_count.h"

namespace journal {

bool countRecords(QSqlQuery& query, qint64 by)
{
    query.prepare(QStringLiteral("UPDATE record_count SET n = n + ?"));
    query.addBindValue(by);
    return query.exec();
}

bool setRecordCount(QSqlQuery& query, qint64 records)
{
    query.prepare(QStringLiteral("UPDATE record_count SET n = ?"));
    query.addBindValue(records);
    return query.exec();
}

} // namespace journal
