/*
 * Puts the starts of rounds on a grid of whole periods in local time, and reads a period from
 * text. first() sets due_ and each next() builds on it, so first() has to be called before next().
 */
#include "ctl/round_schedule.h"

#include <QRegularExpression>

namespace ctl {

namespace {

// Shorter rounds than this would spend their time opening and closing ports.
constexpr std::chrono::milliseconds kShortestPeriod{100};

} // namespace

RoundSchedule::RoundSchedule(std::chrono::milliseconds period, std::chrono::seconds utcOffset)
    : period_(period), utcOffset_(utcOffset)
{}

WallClock::time_point RoundSchedule::gridFloor(WallClock::time_point t) const
{
    const auto local =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch() + utcOffset_);
    // The remainder has the sign of `local`, so a time before 1970 needs one period added to give
    // the distance down. For 15 minutes and local 10:07 it is 7 minutes, and the floor is 10:00.
    const auto intoPeriod = local % period_;
    return t - (intoPeriod < decltype(intoPeriod)::zero() ? intoPeriod + period_ : intoPeriod);
}

WallClock::time_point RoundSchedule::first(WallClock::time_point now)
{
    const auto floor = gridFloor(now);
    due_ = floor == now ? floor : floor + period_;
    return due_;
}

RoundStart RoundSchedule::next(WallClock::time_point now)
{
    // With a period of 15 minutes, due_ at 10:00 and a round ending at 10:32, the 10:15 start is
    // late and happens at 10:32; due_ becomes 10:30 and the start after that is 10:45.
    const auto due = due_ + period_;
    if (now <= due) {
        due_ = due;
        return {due, false, due};
    }
    // The grid goes on from the last point that passed, so the start after this one is on it.
    due_ = gridFloor(now);
    return {now, true, due};
}

std::optional<std::chrono::milliseconds> parsePeriod(const QString& text)
{
    // Nine digits at most keep even a count of hours within 64 bits once it is in milliseconds.
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,9})(ms|s|m|h)$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 count = match.captured(1).toLongLong();
    const QString unit = match.captured(2);
    std::chrono::milliseconds period{count};
    if (unit == QLatin1String("s"))
        period = std::chrono::seconds(count);
    else if (unit == QLatin1String("m"))
        period = std::chrono::minutes(count);
    else if (unit == QLatin1String("h"))
        period = std::chrono::hours(count);
    if (period < kShortestPeriod)
        return std::nullopt;
    return period;
}

} // namespace ctl
