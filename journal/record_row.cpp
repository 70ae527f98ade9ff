#include "journal/record_row.h"

#include "journal/values_packing.h"

#include <QJsonDocument>
#include <QStringList>

namespace journal {

namespace {

// Qt binds a null string as NULL; the journal keeps an empty field as empty text.
QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// The columns bindRecord() fills, in its order.
const QStringList& boundColumns()
{
    static const QStringList columns = {
        QStringLiteral("time_ms"),     QStringLiteral("utc_offset_s"),  QStringLiteral("program"),
        QStringLiteral("os_user"),     QStringLiteral("host"),          QStringLiteral("port"),
        QStringLiteral("device"),      QStringLiteral("line_settings"), QStringLiteral("command"),
        QStringLiteral("sent_hex"),    QStringLiteral("received_hex"),  QStringLiteral("outcome"),
        QStringLiteral("values_json"), QStringLiteral("duration_ms"),   QStringLiteral("verifies"),
        QStringLiteral("meter")};
    return columns;
}

} // namespace

QString insertStatement()
{
    const QStringList marks(boundColumns().size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO records (%1) VALUES (%2)")
        .arg(boundColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString updateStatement()
{
    QStringList assignments;
    for (const QString& column : boundColumns())
        assignments.append(column + QStringLiteral(" = ?"));
    return QStringLiteral("UPDATE records SET %1 WHERE id = ?")
        .arg(assignments.join(QStringLiteral(", ")));
}

void bindRecord(QSqlQuery& query, const Record& record)
{
    query.addBindValue(record.time.toMSecsSinceEpoch());
    query.addBindValue(record.time.offsetFromUtc());
    query.addBindValue(text(record.program));
    query.addBindValue(text(record.user));
    query.addBindValue(text(record.host));
    query.addBindValue(text(record.port));
    query.addBindValue(text(record.device));
    query.addBindValue(text(record.lineSettings));
    query.addBindValue(text(record.command));
    query.addBindValue(text(QString::fromLatin1(record.sent.toHex())));
    query.addBindValue(text(QString::fromLatin1(record.received.toHex())));
    query.addBindValue(text(record.outcome));
    query.addBindValue(packValues(QJsonDocument(record.values).toJson(QJsonDocument::Compact)));
    query.addBindValue(record.durationMs);
    query.addBindValue(record.verifies ? QVariant(*record.verifies)
                                       : QVariant(QMetaType::fromType<qint64>()));
    query.addBindValue(record.meter.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                              : QVariant(record.meter));
}

} // namespace journal
