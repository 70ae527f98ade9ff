#include "clock_data.h"

#include "tariff/bcd.h"

#include <array>

namespace meter {

namespace {

// Two digit places shared by the fields in the order year, month, day, weekday (first
// place only), hour. A character that is no decimal digit leaves its place as the field
// before left it, so an invalid nibble takes over the digit of the same place.
class DigitPlaces {
public:
    int value(const QString& twoChars)
    {
        take(0, twoChars.at(0));
        take(1, twoChars.at(1));
        return 10 * places_[0] + places_[1];
    }
    void setFirst(int digit) { places_[0] = digit; }
    int first() const { return places_[0]; }

private:
    void take(int place, QChar c)
    {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            places_[place] = c.unicode() - '0';
    }
    std::array<int, 2> places_{0, 0};
};

// The hour byte may carry its top bit: 0x92 reads as 12, 0xA3 as 23, and 0x80..0x89 as
// 00..09.
QString hourText(std::uint8_t byte)
{
    QString text = tariff::paddedHexText(byte);
    if (text.at(0) == QLatin1Char('8'))
        text[0] = QLatin1Char('0');
    else if (text.at(0) == QLatin1Char('9'))
        text[0] = QLatin1Char('1');
    else if (text.at(0) == QLatin1Char('A'))
        text[0] = QLatin1Char('2');
    return text;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString longDate(int weekday, int day, int month, int year)
{
    static const std::array<const char*, 12> months = {
        " января ", " февраля ", " марта ",    " апреля ",  " мая ",    " июня ",
        " июля ",   " августа ", " сентебря ", " октября ", " ноября ", " декабря "};
    static const std::array<const char*, 7> weekdays = {"Понедельник, ", "Вторник, ", "Среда, ",
                                                        "Четверг, ",     "Пятница, ", "Суббота, ",
                                                        "Воскресенье, "};
    if (month < 1 || month > 12 || day < 1 || day > 31 || weekday < 1 || weekday > 7)
        return {};
    return QString::fromUtf8(weekdays[weekday - 1]) + QString::number(day) +
           QString::fromUtf8(months[month - 1]) + QString::number(year);
}

} // namespace

ClockData decodeClock(QByteArrayView bytes, bool hasEighth, std::uint8_t eighth)
{
    const auto at = [&](int i) {
        return static_cast<std::uint8_t>(i < bytes.size() ? bytes[i] : 0);
    };
    DigitPlaces places;
    const int year = 2000 + places.value(tariff::paddedHexText(at(0)));
    const int month = places.value(tariff::paddedHexText(at(1)));
    const int day = places.value(tariff::paddedHexText(at(2)));

    const QString weekdayText = tariff::hexText(at(3));
    if (weekdayText.size() == 1 && weekdayText.at(0).isDigit())
        places.setFirst(weekdayText.at(0).unicode() - '0');
    const int weekday = places.first() == 0 ? 7 : places.first();

    int hour = places.value(hourText(at(4)));
    if (hour == 24)
        hour = 0;

    ClockData clock;
    clock.Year = QString::number(year);
    clock.Month = month < 10 ? tariff::paddedHexText(at(1)) : QString::number(month);
    clock.Day = day < 10 ? tariff::paddedHexText(at(2)) : QString::number(day);
    clock.Hour = twoDigits(hour);
    clock.DoW = QString::number(weekday);
    clock.Minute = tariff::paddedHexText(at(5));
    clock.Second = tariff::paddedHexText(at(6));
    clock.SummerHr = hasEighth && tariff::leadingDecimalValue(tariff::hexText(eighth)) == 1;
    clock.SummerKnown = hasEighth;
    clock.Text8 = longDate(weekday, day, month, year);
    return clock;
}

} // namespace meter
