/*
 * Turns the raw reply block into display-ready text. The block is first brought to full length;
 * the tariff parser then takes out the switching times and day bytes, while the energy registers
 * are read here by fixed offset. Each register goes from BCD through integer hundredths to a kWh
 * double, then to locale text.
 */
#include "current_data.h"

#include "tariff/schedule_record.h"

namespace meter {

namespace {

constexpr int kTotalOffset = 24;
constexpr int kTotalBytes = 6;
constexpr int kTariffOffset = 30;
constexpr int kTariffBytes = 5;

// A register of BCD bytes, most significant first, the last byte hundredths.
double registerValue(const QByteArray& reply, int offset, int bytes)
{
    qint64 hundredths = 0;
    for (int i = 0; i < bytes; ++i) {
        const int pos = offset + i;
        const auto byte = static_cast<std::uint8_t>(pos < reply.size() ? reply[pos] : 0);
        // Each byte adds two decimal digits: 00 00 12 34 56 70 gives 12345670 hundredths, which is
        // 123456.7 kWh.
        hundredths = hundredths * 100 + tariff::bcdValue(byte);
    }
    return static_cast<double>(hundredths) / 100;
}

} // namespace

QString energyText(double kWh, const QLocale& locale)
{
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers.toString(kWh, 'f', QLocale::FloatingPointShortest);
}

CurrentData decodeCurrentData(const QByteArray& reply64, const QLocale& locale)
{
    QByteArray reply = reply64;
    // The parse result below is dereferenced unchecked, so a short block is padded first.
    if (reply.size() < kCurrentDataSize)
        reply.append(QByteArray(kCurrentDataSize - reply.size(), '\0'));
    const tariff::ScheduleRecord record = *tariff::parseScheduleRecord(reply);

    CurrentData data;
    for (int t = 0; t < 4; ++t)
        data.TimeT[t] = tariff::switchingTimeText(record.times[t]);

    data.TarAll = energyText(registerValue(reply, kTotalOffset, kTotalBytes), locale);
    for (int t = 0; t < 4; ++t) {
        data.Tar[t] = energyText(
            registerValue(reply, kTariffOffset + t * kTariffBytes, kTariffBytes), locale);
    }

    data.dayBytes = record.days;
    // Maps the record's Sunday-first bytes to the Monday-first order of Text.
    static constexpr std::array<tariff::RecordDay, 7> kShownOrder = {
        tariff::Monday, tariff::Tuesday,  tariff::Wednesday, tariff::Thursday,
        tariff::Friday, tariff::Saturday, tariff::Sunday};
    for (int i = 0; i < 7; ++i)
        data.Text[i] = tariff::decodeDayByte(record.days[kShownOrder[i]]).text();
    return data;
}

} // namespace meter
