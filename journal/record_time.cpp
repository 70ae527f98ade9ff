#include "journal/record_time.h"

namespace journal {

QString timeText(const QDateTime& time)
{
    return time.toString(Qt::ISODateWithMs);
}

QString secondsTimeText(const QDateTime& time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace journal
