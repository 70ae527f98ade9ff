#include "journal/record_row.h"

#include "journal/values_packing.h"

#include <QJsonDocument>
#include <QStringList>
#include <QTimeZone>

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
    // A replacement is a new revision of the record, for the central stores that have the old one.
    assignments.append(QStringLiteral("revision = revision + 1"));
    return QStringLiteral("UPDATE records SET %1 WHERE id = ?")
        .arg(assignments.join(QStringLiteral(", ")));
}

QString storedColumns()
{
    return QStringLiteral("id, time_ms, utc_offset_s, program, os_user, host, port, device, "
                          "line_settings, command, sent_hex, received_hex, outcome, "
                          "values_json, duration_ms, verifies, meter");
}

StoredRecord storedRecordOf(const QSqlQuery& query)
{
    StoredRecord stored;
    stored.id = query.value(0).toLongLong();
    Record& r = stored.record;
    r.time = QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong(),
                                            QTimeZone(query.value(2).toInt()));
    r.program = query.value(3).toString();
    r.user = query.value(4).toString();
    r.host = query.value(5).toString();
    r.port = query.value(6).toString();
    r.device = query.value(7).toString();
    r.lineSettings = query.value(8).toString();
    r.command = query.value(9).toString();
    r.sent = QByteArray::fromHex(query.value(10).toString().toLatin1());
    r.received = QByteArray::fromHex(query.value(11).toString().toLatin1());
    r.outcome = query.value(12).toString();
    // Packed from schema 2 on; a record of schema 1 keeps its text.
    const QVariant values = query.value(13);
    r.values = QJsonDocument::fromJson(values.typeId() == QMetaType::QByteArray
                                           ? unpackValues(values.toByteArray())
                                           : values.toString().toUtf8())
                   .object();
    r.durationMs = query.value(14).toLongLong();
    if (!query.value(15).isNull())
        r.verifies = query.value(15).toLongLong();
    r.meter = query.value(16).toString();
    return stored;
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
