#include "journal/record_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <array>

namespace journal {

namespace {

const std::array<const char*, 5> kRegisters = {"total", "t1", "t2", "t3", "t4"};
constexpr int kSwitchingTimes = 4;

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

QString numberText(const QJsonValue& value)
{
    return value.isDouble()
               ? QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest)
               : QString();
}

} // namespace

QString timeText(const QDateTime& time)
{
    return time.toString(Qt::ISODateWithMs);
}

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
    QString text = QStringLiteral("#%1 %2 %3 %4@%5 %6 (%7 %8) %9")
                       .arg(QString::number(stored.id), timeText(r.time), r.program, r.user, r.host,
                            r.port, r.device, r.lineSettings, r.command);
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
    return {QStringLiteral("id"),     QStringLiteral("time"),        QStringLiteral("program"),
            QStringLiteral("user"),   QStringLiteral("host"),        QStringLiteral("port"),
            QStringLiteral("device"), QStringLiteral("line"),        QStringLiteral("command"),
            QStringLiteral("sent"),   QStringLiteral("received"),    QStringLiteral("outcome"),
            QStringLiteral("values"), QStringLiteral("duration_ms"), QStringLiteral("verifies")};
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
    return {QStringLiteral("time"),  QStringLiteral("port"),  QStringLiteral("total"),
            QStringLiteral("t1"),    QStringLiteral("t2"),    QStringLiteral("t3"),
            QStringLiteral("t4"),    QStringLiteral("time1"), QStringLiteral("time2"),
            QStringLiteral("time3"), QStringLiteral("time4")};
}

std::optional<QStringList> readingCsvFields(const StoredRecord& stored)
{
    const Record& r = stored.record;
    const QJsonObject energy = r.values.value(QStringLiteral("energy_kwh")).toObject();
    if (r.command != QLatin1String(kReadCommand) || r.outcome != QLatin1String("ok") ||
        energy.isEmpty())
        return std::nullopt;
    // A spreadsheet reads this form as a date and time; the machine's offset then is kept.
    QStringList fields{r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), r.port};
    for (const char* name : kRegisters)
        fields.append(numberText(energy.value(QLatin1String(name))));
    const QJsonArray times = r.values.value(QStringLiteral("times")).toArray();
    for (int i = 0; i < kSwitchingTimes; ++i)
        fields.append(times.at(i).toString());
    return fields;
}

QString csvText(const QStringList& fields)
{
    QStringList quoted;
    for (QString field : fields) {
        if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
            field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
            field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            field = QLatin1Char('"') + field + QLatin1Char('"');
        }
        quoted.append(field);
    }
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QByteArray csvLine(const QStringList& fields)
{
    return csvText(fields).toUtf8();
}

} // namespace journal
