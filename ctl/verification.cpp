/*
 * Holds what a meter reads back after a write against what was written, and lists the fields that
 * differ. Both sides are turned into text first, so a difference carries the very strings that
 * were compared and differencesText can join them into one message. The functions keep no state,
 * and an empty list means that every check passed. The clock is held against a window of time
 * instead of one value, because it runs on between the write and the reading.
 */
#include "ctl/verification.h"

#include "ctl/schedule_input.h"
#include "ctl/user_text.h"
#include "journal/reading_values.h"
#include "meter/clock_fields.h"
#include "tariff/day_schedule.h"

#include <QLocale>

namespace ctl {

namespace {

void compare(Differences& differences, const QString& field, const QString& meter,
             const QString& expected)
{
    if (meter != expected)
        differences.push_back({field, meter, expected});
}

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

Differences scheduleDifferences(const meter::CurrentData& readBack,
                                const tariff::ScheduleRecord& written)
{
    Differences differences;
    for (int k = 0; k < 4; ++k)
        compare(differences, QStringLiteral("time%1").arg(k + 1), readBack.TimeT[k],
                tariff::switchingTimeText(written.times[k]));
    for (int d = 0; d < 7; ++d) {
        // One mapped index serves both sides, so the name and the two bytes belong to the same
        // day.
        const int recordDay = recordDayOf(d);
        compare(differences, QLatin1String(kDayNames[d]),
                tariff::decodeDayByte(readBack.dayBytes[recordDay]).text(),
                tariff::decodeDayByte(written.days[recordDay]).text());
    }
    return differences;
}

Differences clearDifferences(const meter::CurrentData& readBack)
{
    Differences differences;
    // Registers are compared as text: "0" passes, "0.0" would be reported.
    const QString zero = QStringLiteral("0");
    compare(differences, QStringLiteral("total"), readBack.TarAll, zero);
    for (int k = 0; k < 4; ++k)
        compare(differences, QStringLiteral("t%1").arg(k + 1), readBack.Tar[k], zero);
    return differences;
}

Differences summerDifferences(const meter::ClockData& readBack, bool on)
{
    Differences differences;
    compare(differences, QStringLiteral("summer_time"), onOff(readBack.SummerHr), onOff(on));
    return differences;
}

Differences clockDifferences(const meter::ClockData& readBack, const QDateTime& earliest,
                             const QDateTime& latest)
{
    Differences differences;
    const QDate date(readBack.Year.toInt(), readBack.Month.toInt(), readBack.Day.toInt());
    const QTime time(readBack.Hour.toInt(), readBack.Minute.toInt(), readBack.Second.toInt());
    const QString meterDate = journal::clockDateText(readBack);
    const QString meterTime = journal::clockTimeText(readBack);
    // Fractions of a second are dropped: 11:59:59.250 to 12:00:00.750 prints as
    // 11:59:59..12:00:00, though a clock showing 11:59:59 is too early for it.
    const auto range = [&](const QString& format) {
        const QString from = earliest.toString(format);
        const QString to = latest.toString(format);
        return from == to ? from : QStringLiteral("%1..%2").arg(from, to);
    };

    // Either end's date will do, since the window may cross midnight.
    const bool dateOk = date.isValid() && (date == earliest.date() || date == latest.date());
    if (!dateOk)
        differences.push_back(
            {QStringLiteral("date"), meterDate, range(QStringLiteral("yyyy-MM-dd"))});
    // A wrong date is reported once: the time is then judged on the earliest date. QDateTime turns
    // an invalid time into midnight, hence the separate isValid check.
    const QDateTime shown(dateOk ? date : earliest.date(), time);
    if (!time.isValid() || shown < earliest || shown > latest)
        differences.push_back(
            {QStringLiteral("time"), meterTime, range(QStringLiteral("HH:mm:ss"))});
    // The weekday is held against the meter's own date, so a wrong but valid date does not by
    // itself add a weekday difference.
    if (date.isValid())
        compare(differences, QStringLiteral("weekday"), readBack.DoW,
                QString::number(
                    meter::weekdayOf(meter::dayNumber(date.year(), date.month(), date.day()))));
    return differences;
}

QString differencesText(const Differences& differences)
{
    QStringList parts;
    for (const Difference& d : differences)
        parts.append(UserText::tr("%1 (meter %2, expected %3)").arg(d.field, d.meter, d.expected));
    return parts.join(QStringLiteral(", "));
}

} // namespace ctl
