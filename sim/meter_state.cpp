/*
 * Runs the simulated meter's clock and builds the demonstration state. Nothing ticks:
 * clockBytesAt() validates the stored setting, decodes it from BCD to a calendar date and time,
 * adds the seconds elapsed since it was set and encodes the result again. The validation has to
 * come first, since readSetting() dereferences the decoded BCD values without a check.
 */
#include "sim/meter_state.h"

#include "sim/bcd.h"

#include <ctime>

namespace sim {

namespace {

using namespace std::chrono;

struct ClockReading {
    sys_days date;
    seconds timeOfDay;
    int weekday; // 1..7
};

// The setting as a point in the meter's own time line. Only called for
// settings that passed isValidClockSetting.
ClockReading readSetting(const std::array<std::uint8_t, 7>& b)
{
    const year_month_day ymd{year{2000 + *fromBcd(b[0])}, month{unsigned(*fromBcd(b[1]))},
                             day{unsigned(*fromBcd(b[2]))}};
    const seconds tod = hours{*fromBcd(b[4])} + minutes{*fromBcd(b[5])} + seconds{*fromBcd(b[6])};
    return {sys_days{ymd}, tod, b[3] == 0 ? 7 : b[3]};
}

// Fills from the last byte backwards, two decimal digits each: 1234567 in six bytes becomes 00 00
// 01 23 45 67. Digits beyond the register's width are dropped.
template <std::size_t N> std::array<std::uint8_t, N> bcdRegister(long long hundredths)
{
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = N; i-- > 0;) {
        out[i] = toBcd(static_cast<int>(hundredths % 100));
        hundredths /= 100;
    }
    return out;
}

} // namespace

bool isValidClockSetting(const std::array<std::uint8_t, 7>& b)
{
    const auto yy = fromBcd(b[0]);
    const auto mm = fromBcd(b[1]);
    const auto dd = fromBcd(b[2]);
    const auto hh = fromBcd(b[4]);
    const auto mi = fromBcd(b[5]);
    const auto ss = fromBcd(b[6]);
    if (!yy || !mm || !dd || !hh || !mi || !ss)
        return false;
    // A weekday that does not match the date passes, and clockBytesAt() counts on from it.
    if (*mm < 1 || *mm > 12 || *dd < 1 || b[3] > 7 || *hh > 23 || *mi > 59 || *ss > 59)
        return false;
    return year_month_day{year{2000 + *yy}, month{unsigned(*mm)}, day{unsigned(*dd)}}.ok();
}

std::array<std::uint8_t, 7> clockBytesAt(const MeterClock& clock, system_clock::time_point now)
{
    if (!isValidClockSetting(clock.setBytes))
        return clock.setBytes;
    const ClockReading set = readSetting(clock.setBytes);
    // Rounds down also when now lies before setAt, giving a negative count that moves the clock
    // back.
    const auto elapsed = floor<seconds>(now - clock.setAt);
    const sys_seconds then = set.date + set.timeOfDay + elapsed;
    const sys_days date = floor<days>(then);
    const hh_mm_ss<seconds> tod{then - date};
    const year_month_day ymd{date};

    const long long daysPassed = (date - set.date).count();
    // The added 7 keeps the result in range when days run backwards: from Monday, one day back
    // gives -1, then 6, and so weekday 7.
    const int weekday = static_cast<int>(((set.weekday - 1 + daysPassed) % 7 + 7) % 7) + 1;

    return {toBcd(static_cast<int>(int(ymd.year()) % 100)),
            toBcd(static_cast<int>(unsigned(ymd.month()))),
            toBcd(static_cast<int>(unsigned(ymd.day()))),
            static_cast<std::uint8_t>(weekday),
            toBcd(static_cast<int>(tod.hours().count())),
            toBcd(static_cast<int>(tod.minutes().count())),
            toBcd(static_cast<int>(tod.seconds().count()))};
}

MeterState demoState()
{
    MeterState s;
    // The four tariff values below add up to exactly this total.
    s.total = bcdRegister<6>(1234567);
    s.tariffs[0] = bcdRegister<5>(617284);
    s.tariffs[1] = bcdRegister<5>(308642);
    s.tariffs[2] = bcdRegister<5>(185185);
    s.tariffs[3] = bcdRegister<5>(123456);

    const std::uint8_t times[4][2] = {{0x07, 0x00}, {0x10, 0x00}, {0x17, 0x00}, {0x21, 0x00}};
    for (int t = 0; t < 4; ++t) {
        for (int copy = 0; copy < 2; ++copy) {
            s.switchingTimes[t * 4 + copy * 2] = times[t][0];
            s.switchingTimes[t * 4 + copy * 2 + 1] = times[t][1];
        }
    }

    // Working days T1-T2-T3-T4 (zone 1 in the low bits); weekends T2 all day
    // with the night zone on T4.
    constexpr std::uint8_t workday = 0xE4;
    // Two bits per zone hold the tariff less one: 0xE4 is 11 10 01 00 for zones 4 down to 1, and
    // 0xD5 is 11 01 01 01.
    constexpr std::uint8_t weekend = 0xD5;
    s.dayBytes = {weekend, workday, workday, workday, workday, workday, weekend};

    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    s.clock.setBytes = {toBcd(local.tm_year % 100),
                        toBcd(local.tm_mon + 1),
                        toBcd(local.tm_mday),
                        static_cast<std::uint8_t>(local.tm_wday == 0 ? 7 : local.tm_wday),
                        toBcd(local.tm_hour),
                        toBcd(local.tm_min),
                        toBcd(local.tm_sec)};
    // The bytes hold whole seconds, so the fraction is dropped here too; otherwise the meter's
    // seconds would turn later than the PC's.
    s.clock.setAt = floor<seconds>(now);
    s.summerTimeChangeover = true;
    return s;
}

} // namespace sim
