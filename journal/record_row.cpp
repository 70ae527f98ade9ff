#include "journal/record_row.h"

#include "journal/values_packing.h"

#include <QJsonDocument>

namespace journal {

namespace {

// Qt binds a null string as NULL; the journal keeps an empty field as empty text.
QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

QString insertStatement()
{
    return QStringLiteral(
        "INSERT INTO records (time_ms, utc_offset_s, program, os_user, host, port, device, "
        "line_settings, command, sent_hex, received_hex, outcome, values_json, duration_ms, "
        "verifies) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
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
}

} // namespace journal
