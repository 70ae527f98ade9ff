/*
 * Checks how decoded meter registers and clock data become the JSON values a journal record holds,
 * and how the registers are read back from them. Strings go in, with a locale for the registers,
 * and the tests compare the resulting numbers, date, time and explicit nulls.
 */
#include "journal/reading_values.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace journal {
namespace {

// Only the total and the first tariff vary; the other three are a plain zero, which reads the same
// in either locale.
meter::CurrentData registers(const QString& total, const QString& t1)
{
    meter::CurrentData data;
    data.TarAll = total;
    data.Tar = {t1, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    return data;
}

// The program decodes the registers in the user's locale; its records hold the numbers
// vendrilctl's do.
TEST(ReadingValues, RegistersDecodedInTheUsersLocaleRecordTheSameNumbers)
{
    const QJsonObject russian = currentRecordValues(
        registers(QStringLiteral("123456,7"), QStringLiteral("0,05")), QLocale(QLocale::Russian));
    const QJsonObject c =
        currentRecordValues(registers(QStringLiteral("123456.7"), QStringLiteral("0.05")));
    EXPECT_EQ(russian, c);
    // The total comes first and the tariffs after it, so index 1 is the first tariff.
    const Registers read = registersOf(c);
    EXPECT_EQ(read[0], 123456.7);
    EXPECT_EQ(read[1], 0.05);
}

TEST(ReadingValues, ClockValuesSayWhatTheMeterDidNotTell)
{
    meter::ClockData clock;
    clock.Year = QStringLiteral("2009");
    clock.Month = QStringLiteral("10");
    clock.Day = QStringLiteral("21");
    clock.Hour = QStringLiteral("15");
    clock.Minute = QStringLiteral("30");
    clock.Second = QStringLiteral("45");
    clock.DoW = QStringLiteral("3");

    const QJsonObject unknown = clockRecordValues(clock, std::nullopt);
    const QJsonObject unknownClock = unknown.value(QLatin1String(kClockKey)).toObject();
    EXPECT_EQ(unknownClock.value(QLatin1String(kDateKey)), QStringLiteral("2009-10-21"));
    EXPECT_EQ(unknownClock.value(QLatin1String(kTimeKey)), QStringLiteral("15:30:45"));
    EXPECT_EQ(unknownClock.value(QLatin1String(kWeekdayKey)), 3);
    // An absent key would give an undefined value, for which isNull() is false, so this asks for
    // the key to be there and hold null.
    EXPECT_TRUE(unknownClock.value(QLatin1String(kSummerTimeKey)).isNull());
    EXPECT_TRUE(unknown.value(QLatin1String(kDriftKey)).isNull());

    clock.SummerKnown = true;
    clock.SummerHr = true;
    const QJsonObject known = clockRecordValues(clock, -4);
    EXPECT_EQ(known.value(QLatin1String(kClockKey)).toObject().value(QLatin1String(kSummerTimeKey)),
              true);
    EXPECT_EQ(known.value(QLatin1String(kDriftKey)), -4);
}

} // namespace
} // namespace journal
