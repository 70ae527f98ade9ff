// The date picker and the month calendar: the date the file keeps, or today as the runtime
// shows a control whose file keeps none.
#include "host/common_control_parts.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

namespace host::controls {

namespace {

QDate currentDate(const FormControl& c)
{
    if (const auto d = oleDate(c, QStringLiteral("currentdate")))
        return *d;
    if (const auto d = oleDate(c, QStringLiteral("value")))
        return *d;
    return QDate::currentDate();
}

} // namespace

QWidget* makeDatePicker(const Args& a)
{
    const FormControl& c = a.c;
    auto* edit = new QDateTimeEdit(QDateTime(currentDate(c), QTime(0, 0)), a.parent);
    // Format: long date, short date, time, the CustomFormat.
    switch (number(c, QStringLiteral("format"), 1)) {
    case 0:
        edit->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
        break;
    case 2:
        edit->setDisplayFormat(QLocale().timeFormat(QLocale::ShortFormat));
        break;
    case 3:
        if (const QString custom = text(c, QStringLiteral("customformat")); !custom.isEmpty()) {
            edit->setDisplayFormat(custom);
            break;
        }
        [[fallthrough]];
    default:
        edit->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    }
    // UpDown shows arrows instead of the drop-down calendar.
    edit->setCalendarPopup(!flag(c, QStringLiteral("updown"), false));
    return edit;
}

QWidget* makeMonthView(const Args& a)
{
    const FormControl& c = a.c;
    auto* calendar = new QCalendarWidget(a.parent);
    calendar->setSelectedDate(currentDate(c));
    // StartOfWeek counts from Sunday, 1.
    const int start = number(c, QStringLiteral("startofweek"), 0);
    if (start >= 1 && start <= 7)
        calendar->setFirstDayOfWeek(Qt::DayOfWeek(start == 1 ? 7 : start - 1));
    calendar->setVerticalHeaderFormat(flag(c, QStringLiteral("showweeknumbers"), false)
                                          ? QCalendarWidget::ISOWeekNumbers
                                          : QCalendarWidget::NoVerticalHeader);
    return calendar;
}

} // namespace host::controls
