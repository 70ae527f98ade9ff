/*
 * Turns typed text or a QDateTime into a checked clock setting. Both ways in reduce their input to
 * six digit strings and pass them through checked(), so one set of range rules and messages serves
 * both. The result is either the setting or a message quoting the rejected input.
 */
#include "ctl/clock_input.h"

#include "ctl/user_text.h"
#include "meter/clock_fields.h"

#include <QRegularExpression>

namespace ctl {

namespace {

// The field out of its range, in the run's language. The program's clock frame words the same
// check for its operator, in Russian; every field has its digits here, so only the range fails.
QString rangeText(meter::ClockField field)
{
    switch (field) {
    case meter::ClockField::Year:
        return UserText::tr("the year must lie within 2002..2099");
    case meter::ClockField::Month:
        return UserText::tr("the month must lie within 01..12");
    case meter::ClockField::Day:
        return UserText::tr("that month has no such day");
    case meter::ClockField::Hour:
        return UserText::tr("the hour must lie within 00..23");
    case meter::ClockField::Minute:
        return UserText::tr("the minutes must lie within 00..59");
    case meter::ClockField::Second:
        return UserText::tr("the seconds must lie within 00..59");
    }
    return {};
}

// The text serves only to quote the input in the message; the check sees the fields alone. A
// result without a fault is taken to hold a setting, which is dereferenced directly.
ClockInput checked(const QString& text, const meter::ClockFieldTexts& fields)
{
    const meter::ClockCheck check = meter::checkClockFields(fields);
    if (check.fault)
        return QStringLiteral("«%1»: %2").arg(text, rangeText(check.fault->field));
    return *check.setting;
}

} // namespace

ClockInput parseClockText(const QString& text)
{
    // Tests the shape alone: 2024-13-01 00:00:00 matches, and its month is left for the range
    // check to refuse.
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return UserText::tr("«%1»: the date and time must read YYYY-MM-DD HH:MM:SS").arg(text);
    return checked(text, {match.captured(1), match.captured(2), match.captured(3),
                          match.captured(4), match.captured(5), match.captured(6)});
}

ClockInput clockSettingFor(const QDateTime& localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    // Pads to two digits, so 7 becomes 07, the same form the pattern captures from typed text.
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return checked(localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                   {QString::number(date.year()), two(date.month()), two(date.day()),
                    two(time.hour()), two(time.minute()), two(time.second())});
}

QDateTime localDateTimeOf(const meter::ClockSetting& setting)
{
    // Without a time zone argument QDateTime takes the fields as local time, so they are kept
    // unconverted.
    return QDateTime(QDate(setting.year, setting.month, setting.day),
                     QTime(setting.hour, setting.minute, setting.second));
}

} // namespace ctl
