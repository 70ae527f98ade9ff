/*
 * Turns day bytes into tariff names and back by base-4 arithmetic; MyTarif and MyDayByte wrap this
 * for Form3Members, whose fields run from zone 4 down to zone 1.
 */
#include "day_schedule.h"

#include "tariff/form3_members.h"

namespace tariff {

QString tariffName(int code)
{
    return QStringLiteral("T%1").arg(code + 1);
}

int tariffCode(const QString& name)
{
    if (name == QLatin1String("T4"))
        return 3;
    if (name == QLatin1String("T3"))
        return 2;
    if (name == QLatin1String("T2"))
        return 1;
    return 0;
}

QString DaySchedule::text() const
{
    return zone1 + QLatin1Char('-') + zone2 + QLatin1Char('-') + zone3 + QLatin1Char('-') + zone4;
}

// 228 gives 228 % 4 = 0, 57 % 4 = 1, 14 % 4 = 2 and 228 / 64 = 3, so T1-T2-T3-T4.
DaySchedule decodeDayByte(std::uint8_t byte)
{
    return {tariffName(byte % 4), tariffName((byte / 4) % 4), tariffName((byte / 16) % 4),
            tariffName(byte / 64)};
}

QString MyTarif(int l, Form3Members& form3)
{
    const DaySchedule day = decodeDayByte(static_cast<std::uint8_t>(l));
    form3.s1 = day.zone4;
    form3.s2 = day.zone3;
    form3.s3 = day.zone2;
    form3.s4 = day.zone1;
    return day.text();
}

std::uint8_t encodeDayByte(const DaySchedule& day)
{
    return static_cast<std::uint8_t>(64 * tariffCode(day.zone4) + 16 * tariffCode(day.zone3) +
                                     4 * tariffCode(day.zone2) + tariffCode(day.zone1));
}

void MyDayByte(Form3Members& form3)
{
    // DaySchedule starts with zone 1, hence D first.
    form3.v = encodeDayByte({form3.D, form3.C, form3.B, form3.A});
}

} // namespace tariff
