#include "ctl/clock_input.h"

#include "meter/clock_fields.h"

#include <QRegularExpression>

namespace ctl {

namespace {

ClockInput checked(const QString& text, const meter::ClockFieldTexts& fields)
{
    const meter::ClockCheck check = meter::checkClockFields(fields);
    if (check.fault)
        return QStringLiteral("«%1»: %2").arg(text, check.fault->message);
    return *check.setting;
}

} // namespace

ClockInput parseClockText(const QString& text)
{
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return QStringLiteral("«%1»: the date and time must read YYYY-MM-DD HH:MM:SS").arg(text);
    return checked(text, {match.captured(1), match.captured(2), match.captured(3),
                          match.captured(4), match.captured(5), match.captured(6)});
}

ClockInput clockSettingFor(const QDateTime& localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return checked(localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                   {QString::number(date.year()), two(date.month()), two(date.day()),
                    two(time.hour()), two(time.minute()), two(time.second())});
}

QDateTime localDateTimeOf(const meter::ClockSetting& setting)
{
    return QDateTime(QDate(setting.year, setting.month, setting.day),
                     QTime(setting.hour, setting.minute, setting.second));
}

} // namespace ctl
