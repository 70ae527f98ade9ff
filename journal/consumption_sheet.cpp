#include "journal/consumption_sheet.h"

#include "journal/csv_text.h"
#include "journal/ordered_json.h"
#include "journal/record_time.h"

#include <QLocale>

#include <cmath>

namespace journal {

namespace {

JsonNode node(const QJsonValue& value)
{
    return {value};
}

QJsonValue textOrNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// kWh to the meter's hundredths, as a JSON number.
QJsonValue kwhValue(double kwh)
{
    return std::round(kwh * 100.0) / 100.0;
}

JsonFields registerFields(const std::optional<RegisterValues>& kwh)
{
    JsonFields fields;
    for (std::size_t i = 0; i < kRegisterKeys.size(); ++i)
        fields.push_back({QLatin1String(kRegisterKeys[i]),
                          node(kwh ? kwhValue((*kwh)[i]) : QJsonValue(QJsonValue::Null))});
    return fields;
}

QJsonValue readingTime(const std::optional<EndReading>& reading)
{
    return reading ? QJsonValue(timeText(reading->time)) : QJsonValue(QJsonValue::Null);
}

JsonFields readingFields(const std::optional<EndReading>& reading)
{
    return {{QStringLiteral("time"), node(readingTime(reading))},
            {QLatin1String(kEnergyKey),
             {registerFields(reading ? std::optional(reading->kwh) : std::nullopt)}}};
}

JsonFields rowFields(Sheet sheet, PeriodKind kind, const ConsumptionRow& row)
{
    JsonFields fields{{QStringLiteral("meter"), node(textOrNull(row.meter))},
                      {QStringLiteral("port"), node(row.port)},
                      {QStringLiteral("period"), node(periodName(row.period, kind))}};
    if (sheet == Sheet::Consumption) {
        fields.push_back({QStringLiteral("start"), node(secondsTimeText(row.period.start))});
        fields.push_back({QStringLiteral("end"), node(secondsTimeText(row.period.end))});
        fields.push_back({QStringLiteral("readings"), node(row.readings)});
        fields.push_back({QStringLiteral("from"), node(readingTime(row.from))});
        fields.push_back({QStringLiteral("to"), node(readingTime(row.to))});
    } else {
        fields.push_back({QStringLiteral("start_reading"), {readingFields(row.from)}});
        fields.push_back({QStringLiteral("end_reading"), {readingFields(row.to)}});
    }
    fields.push_back({QLatin1String(kEnergyKey), {registerFields(row.energy)}});
    fields.push_back({QStringLiteral("register_fell"), node(row.registerFell)});
    return fields;
}

QString csvScalar(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::String:
        return value.toString();
    default:
        return {};
    }
}

// The fields flattened: nested objects give "outer.inner" columns.
void flatten(const JsonFields& fields, const QString& prefix, QStringList& names,
             QStringList& values)
{
    for (const auto& [key, value] : fields) {
        if (const auto* inner = std::get_if<JsonFields>(&value.value)) {
            flatten(*inner, prefix + key + QLatin1Char('.'), names, values);
        } else {
            names.append(prefix + key);
            values.append(csvScalar(std::get<QJsonValue>(value.value)));
        }
    }
}

QString kwhText(const std::optional<RegisterValues>& kwh, std::size_t i)
{
    return QLocale::c().toString(kwhValue((*kwh)[i]).toDouble(), 'f', 2);
}

QString rowText(Sheet sheet, PeriodKind kind, const ConsumptionRow& row)
{
    QString text = QStringLiteral("%1 (%2) %3:")
                       .arg(row.meter.isEmpty() ? QStringLiteral("no meter number") : row.meter,
                            row.port, periodName(row.period, kind));
    if (row.energy) {
        for (std::size_t i = 0; i < kRegisterKeys.size(); ++i)
            text += QStringLiteral(" %1 %2").arg(QLatin1String(kRegisterKeys[i]),
                                                 kwhText(row.energy, i));
        text += QStringLiteral(" kWh");
    } else {
        text += QStringLiteral(" no energy: fewer than two readings");
    }
    if (row.registerFell)
        text += QStringLiteral(", a register fell (cleared or replaced): its step is left out");
    if (sheet == Sheet::Consumption)
        text += QStringLiteral("; %1 readings").arg(row.readings);
    if (row.from && row.to) {
        const auto end = [&](const char* name, const EndReading& reading) {
            QString words =
                QStringLiteral("%1 %2").arg(QLatin1String(name), timeText(reading.time));
            if (sheet == Sheet::Billing) {
                const std::optional<RegisterValues> kwh = reading.kwh;
                for (std::size_t i = 0; i < kRegisterKeys.size(); ++i)
                    words += QStringLiteral(" %1 %2").arg(QLatin1String(kRegisterKeys[i]),
                                                          kwhText(kwh, i));
            }
            return words;
        };
        text += QStringLiteral("; ") + end("from", *row.from) + QStringLiteral(", ") +
                end("to", *row.to);
    }
    return text + QLatin1Char('\n');
}

} // namespace

QString sheetText(Sheet sheet, SheetFormat format, PeriodKind kind,
                  const std::vector<ConsumptionRow>& rows)
{
    switch (format) {
    case SheetFormat::Json: {
        JsonItems items;
        for (const ConsumptionRow& row : rows)
            items.push_back({rowFields(sheet, kind, row)});
        return jsonRecords(items, false);
    }
    case SheetFormat::Csv: {
        QStringList names;
        QStringList values;
        flatten(rowFields(sheet, kind, {}), {}, names, values);
        QString text = csvText(names);
        for (const ConsumptionRow& row : rows) {
            names.clear();
            values.clear();
            flatten(rowFields(sheet, kind, row), {}, names, values);
            text += csvText(values);
        }
        return text;
    }
    case SheetFormat::Text: {
        QString text;
        for (const ConsumptionRow& row : rows)
            text += rowText(sheet, kind, row);
        return text;
    }
    }
    return {};
}

} // namespace journal
