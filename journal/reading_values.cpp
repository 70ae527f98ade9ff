#include "journal/reading_values.h"

#include <QDate>
#include <QTime>

namespace journal {

namespace {

JsonNode node(const QJsonValue& value)
{
    return {value};
}

template <std::size_t N> JsonItems textItems(const std::array<QString, N>& texts)
{
    JsonItems items;
    for (const QString& text : texts)
        items.push_back(node(text));
    return items;
}

QJsonValue summerValue(const meter::ClockData& clock)
{
    return clock.SummerKnown ? QJsonValue(clock.SummerHr) : QJsonValue(QJsonValue::Null);
}

} // namespace

std::array<QString, kRegisterKeys.size()> registerTexts(const meter::CurrentData& data)
{
    return {data.TarAll, data.Tar[0], data.Tar[1], data.Tar[2], data.Tar[3]};
}

double kwh(const QString& registerText, const QLocale& decodedWith)
{
    return decodedWith.toDouble(registerText);
}

JsonFields currentValues(const meter::CurrentData& data, const QLocale& decodedWith)
{
    JsonFields energy;
    const auto texts = registerTexts(data);
    for (std::size_t i = 0; i < texts.size(); ++i)
        energy.push_back({QLatin1String(kRegisterKeys[i]), node(kwh(texts[i], decodedWith))});
    return {{QLatin1String(kEnergyKey), {energy}},
            {QLatin1String(kTimesKey), {textItems(data.TimeT)}},
            {QLatin1String(kWeekKey), {textItems(data.Text)}}};
}

QJsonObject currentRecordValues(const meter::CurrentData& data, const QLocale& decodedWith)
{
    return jsonObject(currentValues(data, decodedWith));
}

QJsonObject clockRecordValues(const meter::ClockData& clock, std::optional<qint64> driftSeconds)
{
    return jsonObject(clockValues(clock, driftSeconds));
}

QString clockDateText(const meter::ClockData& clock)
{
    return QStringLiteral("%1-%2-%3").arg(clock.Year, clock.Month, clock.Day);
}

QString clockTimeText(const meter::ClockData& clock)
{
    return QStringLiteral("%1:%2:%3").arg(clock.Hour, clock.Minute, clock.Second);
}

JsonFields clockValues(const meter::ClockData& clock, std::optional<qint64> driftSeconds)
{
    return {{QLatin1String(kClockKey),
             {JsonFields{{QLatin1String(kDateKey), node(clockDateText(clock))},
                         {QLatin1String(kTimeKey), node(clockTimeText(clock))},
                         {QLatin1String(kWeekdayKey), node(clock.DoW.toInt())},
                         {QLatin1String(kSummerTimeKey), node(summerValue(clock))}}}},
            {QLatin1String(kDriftKey), node(driftValue(driftSeconds))}};
}

QJsonObject clockSettingValues(const meter::ClockSetting& setting)
{
    const QDate date(setting.year, setting.month, setting.day);
    const QTime time(setting.hour, setting.minute, setting.second);
    return {{QLatin1String(kClockKey),
             QJsonObject{{QLatin1String(kDateKey), date.toString(QStringLiteral("yyyy-MM-dd"))},
                         {QLatin1String(kTimeKey), time.toString(QStringLiteral("HH:mm:ss"))},
                         {QLatin1String(kWeekdayKey), setting.weekday}}}};
}

QJsonObject summerValues(bool on)
{
    return {{QLatin1String(kClockKey), QJsonObject{{QLatin1String(kSummerTimeKey), on}}}};
}

QJsonValue driftValue(std::optional<qint64> seconds)
{
    return seconds ? QJsonValue(double(*seconds)) : QJsonValue(QJsonValue::Null);
}

} // namespace journal
