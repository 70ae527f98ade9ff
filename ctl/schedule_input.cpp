/*
 * Turns a preset number, lists of texts or a saved JSON reading into a schedule record, or into a
 * message for the first bad value found. A file passes through scheduleFromFile, scheduleFromJson
 * and scheduleFrom; that path and the presets meet in checkedSchedule, which encodes the days and
 * leaves the times and the record to tariff::checkSchedule. A stage returns its message as soon as
 * something is wrong, so the stages after it rely on the counts and shapes checked before them.
 */
#include "ctl/schedule_input.h"

#include "ctl/user_text.h"
#include "tariff/day_schedule.h"
#include "tariff/schedule_check.h"
#include "tariff/schedule_presets.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <variant>

namespace ctl {

// The header's extern declaration gives this const array external linkage; without it the array
// would be local to this file. Its order is the Monday-first index d used below.
const std::array<const char*, 7> kDayNames = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

namespace {

// A time box of the grid holds five characters; what lies beyond would not be looked at by
// the check, so a longer value is refused with the check's own message.
constexpr int kTimeLength = 5;

using DayTexts = std::array<QString, 7>;

// Takes capital T alone; dayByte() upper-cases the text before it asks, so "t1-t2-t3-t4" passes as
// well.
bool isTariffName(const QString& name)
{
    return name.size() == 2 && name[0] == QLatin1Char('T') && name[1] >= QLatin1Char('1') &&
           name[1] <= QLatin1Char('4');
}

// The day byte of "T1-T2-T3-T4" through the grid's own encoder, or nothing for another text.
std::optional<std::uint8_t> dayByte(const QString& text)
{
    const QStringList zones = text.toUpper().split(QLatin1Char('-'));
    // split() keeps empty parts: "T1-T2-T3-" gives four parts, of which the empty one is refused,
    // and "T1-T2-T3-T4-" gives five.
    if (zones.size() != 4 || !std::all_of(zones.begin(), zones.end(), isTariffName))
        return std::nullopt;
    return tariff::encodeDayByte({zones[0], zones[1], zones[2], zones[3]});
}

// Takes the days Monday first. Days are looked at before times, so when both are bad the message
// names the day.
ScheduleInput checkedSchedule(const std::array<QString, 4>& times, const DayTexts& days)
{
    std::array<std::uint8_t, 7> dayBytes{};
    for (int d = 0; d < 7; ++d) {
        const auto byte = dayByte(days[d]);
        if (!byte)
            return UserText::tr("%1 «%2»: a day reads as four tariffs T1..T4 joined by "
                                "'-', zone 1 first, e.g. T1-T2-T3-T4")
                .arg(QLatin1String(kDayNames[d]), days[d]);
        // The texts and messages go by d, Monday first, while checkSchedule gets the bytes in the
        // record's order, so the index is converted here and nowhere else on this path.
        dayBytes[recordDayOf(d)] = *byte;
    }
    for (int k = 0; k < 4; ++k)
        if (times[k].size() != kTimeLength)
            return UserText::tr("t%1 «%2»: that time does not exist").arg(k + 1).arg(times[k]);
    const tariff::ScheduleCheck check = tariff::checkSchedule(times, dayBytes);
    // The grid's message names no time; here both are named, the later box holding the earlier
    // time.
    if (check.fault && check.fault->message == tariff::kTimesOutOfOrderText) {
        // Boxes count from 0 and the messages from 1. A fault at box 1 says that t3, times[2], is
        // earlier than t2, times[1].
        const int box = check.fault->box;
        return UserText::tr("t%1 «%2» is earlier than t%3 «%4»: the switching times t1..t4 "
                            "go in ascending order")
            .arg(box + 2)
            .arg(times[box + 1])
            .arg(box + 1)
            .arg(times[box]);
    }
    // The grid's one other fault, in vendrilctl's words.
    if (check.fault)
        return UserText::tr("t%1 «%2»: that time does not exist")
            .arg(check.fault->box + 1)
            .arg(times[check.fault->box]);
    // Reached when the check found no fault; the record it holds then is the result.
    return *check.record;
}

} // namespace

// Monday, 0, gives 1; Saturday, 5, gives 6; Sunday, 6, wraps round to 0.
int recordDayOf(int d)
{
    // The record lists the days from Sunday.
    return (d + 1) % 7;
}

ScheduleInput presetSchedule(int preset)
{
    // Keeps preset - 1 within the table below. The bound follows the table's size but the
    // message's "1..4" is plain text, so a longer table needs both looked at.
    if (preset < 1 || preset > static_cast<int>(tariff::kSchedulePresets.size()))
        return UserText::tr("--preset «%1»: the presets are 1..4").arg(preset);
    const tariff::SchedulePreset& p = tariff::kSchedulePresets[preset - 1];
    std::array<QString, 4> times;
    for (int k = 0; k < 4; ++k)
        times[k] = tariff::kDefaultSwitchingTimes[k].toString();
    DayTexts days;
    // A preset has one row of four zones, which is repeated for the seven days.
    days.fill(QStringLiteral("%1-%2-%3-%4")
                  .arg(QLatin1String(p.zones[0]), QLatin1String(p.zones[1]),
                       QLatin1String(p.zones[2]), QLatin1String(p.zones[3])));
    return checkedSchedule(times, days);
}

ScheduleInput scheduleFrom(const QStringList& times, const QStringList& days)
{
    // Exactly HH:MM: the grid's own check would take "07x00" or read "24:00" as 00:00.
    static const QRegularExpression clockTime(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    // The form is checked before the number of times, so a malformed time in a list of three is
    // what gets reported.
    for (const QString& time : times)
        if (!clockTime.match(time).hasMatch())
            return UserText::tr("--times «%1»: a time is HH:MM, from 00:00 to 23:59").arg(time);
    if (times.size() != 4)
        return UserText::tr("--times «%1»: give the four switching times t1..t4, e.g. "
                            "07:00,09:00,19:00,23:00")
            .arg(times.join(QLatin1Char(',')));
    if (days.size() != 7 && days.size() != 1)
        return UserText::tr("--days «%1»: give seven days MON..SUN (or one for every day), "
                            "each e.g. T1-T2-T3-T4")
            .arg(days.join(QLatin1Char(',')));
    DayTexts dayTexts;
    // A single text is copied to the seven days; the size check above allows no other count than 1
    // or 7, so days[d] stays in range.
    for (int d = 0; d < 7; ++d)
        dayTexts[d] = days.size() == 1 ? days[0] : days[d];
    return checkedSchedule({times[0], times[1], times[2], times[3]}, dayTexts);
}

namespace {

// The records of a reading: a JSON array of them, one record alone, or JSON lines.
std::variant<QJsonArray, QString> readingRecords(const QByteArray& json, const QString& source)
{
    // The error of this first parse is kept, because the message further down reports its offset
    // and reason.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (document.isArray())
        return document.array();
    // A lone record is wrapped in an array, so that the caller has one shape to deal with.
    if (document.isObject())
        return QJsonArray{document.object()};
    // JSON lines do not parse as one document, so each line is tried alone. Blank lines are passed
    // over, and empty input gives an empty array, which scheduleFromJson() refuses as 0 readings.
    QJsonArray records;
    for (const QByteArray& line : json.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonDocument record = QJsonDocument::fromJson(line);
        if (!record.isObject())
            return UserText::tr("%1: not JSON at offset %2%3")
                .arg(source)
                .arg(error.offset)
                .arg(systemReason(QStringLiteral(" (%1)").arg(error.errorString()), {}));
        records.append(record.object());
    }
    return records;
}

// The day texts Monday first: from "week", or from "days" with MON..SUN keys as readings
// were saved before records had a "week".
std::variant<QStringList, QString> weekOf(const QJsonObject& reading, const QString& source)
{
    // A "week" that is an array decides the matter: if it is malformed the reading is refused,
    // even when it has "days" too. Anything else under that key falls through to "days".
    const QJsonValue week = reading.value(QLatin1String("week"));
    if (week.isArray()) {
        const QJsonArray items = week.toArray();
        QStringList days;
        // toString() turns an item that is no string into an empty text; the check below refuses
        // such a list before it is used.
        for (const QJsonValue& day : items)
            days.append(day.toString());
        const bool ok =
            items.size() == 7 &&
            std::all_of(items.begin(), items.end(), [](const auto& v) { return v.isString(); });
        if (!ok)
            return UserText::tr("%1: \"week\" must hold seven day schedules, Monday first, "
                                "such as \"T1-T2-T3-T4\"")
                .arg(source);
        return days;
    }
    const QJsonValue daysValue = reading.value(QLatin1String("days"));
    if (!daysValue.isObject())
        return UserText::tr("%1: the reading has no \"week\": seven day schedules, Monday "
                            "first, such as \"T1-T2-T3-T4\"")
            .arg(source);
    const QJsonObject daysObject = daysValue.toObject();
    QStringList days;
    // Going by kDayNames gives Monday first, whatever order the object holds its keys in.
    for (const char* name : kDayNames) {
        const QJsonValue day = daysObject.value(QLatin1String(name));
        if (!day.isString())
            return UserText::tr("%1: \"days\" lacks \"%2\", a text such as \"T1-T2-T3-T4\"")
                .arg(source, QLatin1String(name));
        days.append(day.toString());
    }
    return days;
}

} // namespace

ScheduleInput scheduleFromJson(const QByteArray& json, const QString& source)
{
    const auto records = readingRecords(json, source);
    if (const QString* fault = std::get_if<QString>(&records))
        return *fault;
    const QJsonArray& all = std::get<QJsonArray>(records);
    if (all.size() != 1 || !all.first().isObject())
        return UserText::tr("%1: holds %2 readings; write-schedule takes one meter's reading, "
                            "as \"read --format json\" prints it for one port")
            .arg(source)
            .arg(all.size());
    const QJsonObject reading = all.first().toObject();
    // Only an explicit false counts as a failed reading; a record without "ok" goes on to the
    // checks below.
    if (reading.value(QLatin1String("ok")) == QJsonValue(false)) {
        const QJsonObject error = reading.value(QLatin1String("error")).toObject();
        return UserText::tr("%1: the reading of %2 failed (%3), so it holds no schedule")
            .arg(source, reading.value(QLatin1String("port")).toString(),
                 error.value(QLatin1String("code")).toString());
    }
    const QJsonValue timesValue = reading.value(QLatin1String("times"));
    const QJsonArray timesArray = timesValue.toArray();
    // toArray() gives an empty array for a missing or different value, so the type and the count
    // are both asked for before the texts are taken.
    const bool timesOk = timesValue.isArray() && timesArray.size() == 4 &&
                         std::all_of(timesArray.begin(), timesArray.end(),
                                     [](const QJsonValue& v) { return v.isString(); });
    if (!timesOk)
        return UserText::tr("%1: \"times\" must be an array of four times such as \"07:00\"")
            .arg(source);
    const auto days = weekOf(reading, source);
    if (const QString* fault = std::get_if<QString>(&days))
        return *fault;
    QStringList times;
    for (const QJsonValue& time : timesArray)
        times.append(time.toString());
    // The JSON checks settle types and counts; whether the texts are real times and tariffs is
    // left to the checks shared with the command line. weekOf() yields seven days, so the
    // single-day form does not arise here.
    return scheduleFrom(times, std::get<QStringList>(days));
}

// At most 1 << 20, or 1048576, bytes are read, and what lies beyond is not parsed. For "-" the
// QFile is opened on stdin and its name goes unused; messages then say standard input.
ScheduleInput scheduleFromFile(const QString& path)
{
    const bool standardInput = path == QLatin1String("-");
    QFile file(path);
    const bool opened =
        standardInput ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened)
        return UserText::tr("%1: cannot be read%2")
            .arg(path, systemReason(QStringLiteral(" (%1)").arg(file.errorString()), {}));
    // A reading is a few hundred bytes; the cap keeps a wrong file from filling memory.
    return scheduleFromJson(file.read(1 << 20),
                            standardInput ? UserText::tr("standard input") : path);
}

} // namespace ctl
