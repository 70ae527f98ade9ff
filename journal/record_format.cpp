#include "journal/record_format.h"

#include "journal/reading_keys.h"

#include <QJsonDocument>
#include <QLocale>

namespace journal {

namespace {

QString hexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

QString verifiesText(const Record& r)
{
    return r.verifies ? QString::number(*r.verifies) : QString();
}

QString valuesText(const Record& r)
{
    return r.values.isEmpty()
               ? QString()
               : QString::fromUtf8(QJsonDocument(r.values).toJson(QJsonDocument::Compact));
}

QString numberText(std::optional<double> value)
{
    return value ? QLocale::c().toString(*value, 'f', QLocale::FloatingPointShortest) : QString();
}

} // namespace

QJsonObject recordJson(const StoredRecord& stored)
{
    const Record& r = stored.record;
    return {
        {QStringLiteral("id"), stored.id},
        {QStringLiteral("time"), timeText(r.time)},
        {QStringLiteral("program"), r.program},
        {QStringLiteral("user"), r.user},
        {QStringLiteral("host"), r.host},
        {QStringLiteral("port"), r.port},
        {QStringLiteral("meter"), r.meter.isEmpty() ? QJsonValue() : QJsonValue(r.meter)},
        {QStringLiteral("device"), r.device},
        {QStringLiteral("line"), r.lineSettings},
        {QStringLiteral("command"), r.command},
        {QStringLiteral("sent"), hexText(r.sent)},
        {QStringLiteral("received"), hexText(r.received)},
        {QStringLiteral("outcome"), r.outcome},
        {QStringLiteral("values"), r.values},
        {QStringLiteral("duration_ms"), r.durationMs},
        {QStringLiteral("verifies"), r.verifies ? QJsonValue(*r.verifies) : QJsonValue()},
    };
}

QString recordText(const StoredRecord& stored)
{
    const Record& r = stored.record;
    QString text =
        QStringLiteral("#%1 %2 %3 %4@%5 %6 (%7 %8) %9")
            .arg(QString::number(stored.id), timeText(r.time), r.program, r.user, r.host,
                 r.meter.isEmpty() ? r.port : QStringLiteral("%1 meter %2").arg(r.port, r.meter),
                 r.device, r.lineSettings, r.command);
    text += QStringLiteral(": %1, %2 ms").arg(r.outcome).arg(r.durationMs);
    if (r.verifies)
        text += QStringLiteral(", verifies #%1").arg(*r.verifies);
    text += QStringLiteral("\n  sent:     %1\n  received: %2\n")
                .arg(hexText(r.sent), hexText(r.received));
    if (!r.values.isEmpty())
        text += QStringLiteral("  values:   %1\n").arg(valuesText(r));
    return text;
}

QStringList recordCsvHeader()
{
    return {QStringLiteral("id"),      QStringLiteral("time"),   QStringLiteral("program"),
            QStringLiteral("user"),    QStringLiteral("host"),   QStringLiteral("port"),
            QStringLiteral("meter"),   QStringLiteral("device"), QStringLiteral("line"),
            QStringLiteral("command"), QStringLiteral("sent"),   QStringLiteral("received"),
            QStringLiteral("outcome"), QStringLiteral("values"), QStringLiteral("duration_ms"),
            QStringLiteral("verifies")};
}

QStringList recordCsvFields(const StoredRecord& stored)
{
    const Record& r = stored.record;
    return {QString::number(stored.id),
            timeText(r.time),
            r.program,
            r.user,
            r.host,
            r.port,
            r.meter,
            r.device,
            r.lineSettings,
            r.command,
            hexText(r.sent),
            hexText(r.received),
            r.outcome,
            valuesText(r),
            QString::number(r.durationMs),
            verifiesText(r)};
}

QStringList readingsCsvHeader()
{
    QStringList header{QStringLiteral("time"), QStringLiteral("port")};
    for (const char* name : kRegisterKeys)
        header.append(QLatin1String(name));
    for (int i = 1; i <= kSwitchingTimes; ++i)
        header.append(QStringLiteral("time%1").arg(i));
    return header;
}

namespace {

// A reading of current data as the sheet takes it; a verification's read-back repeats the
// reading of the meter that the write's run made, so it is left out.
bool onTheSheet(const Record& r)
{
    return r.command == QLatin1String(kReadCommand) && r.outcome == QLatin1String("ok") &&
           !r.verifies && holdsRegisters(r.values);
}

} // namespace

std::optional<QStringList> readingCsvFields(const StoredRecord& stored)
{
    const Record& r = stored.record;
    if (!onTheSheet(r))
        return std::nullopt;
    QStringList fields{secondsTimeText(r.time), r.port};
    for (const std::optional<double>& kwh : registersOf(r.values))
        fields.append(numberText(kwh));
    for (const QString& time : switchingTimesOf(r.values))
        fields.append(time);
    return fields;
}

std::optional<QJsonObject> readingJson(const StoredRecord& stored)
{
    const Record& r = stored.record;
    if (!onTheSheet(r))
        return std::nullopt;
    const QStringList header = readingsCsvHeader();
    QJsonObject object{{header[0], secondsTimeText(r.time)}, {header[1], r.port}};
    int column = 2;
    for (const std::optional<double>& kwh : registersOf(r.values))
        object.insert(header[column++], kwh ? QJsonValue(*kwh) : QJsonValue(QJsonValue::Null));
    for (const QString& time : switchingTimesOf(r.values))
        object.insert(header[column++], time);
    return object;
}

} // namespace journal
