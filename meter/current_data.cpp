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
    const auto dayText = [&](tariff::RecordDay day) { return QString::number(record.days[day]); };
    data.Mo = dayText(tariff::Monday);
    data.Tu = dayText(tariff::Tuesday);
    data.We = dayText(tariff::Wednesday);
    data.Th = dayText(tariff::Thursday);
    data.Fr = dayText(tariff::Friday);
    data.Sa = dayText(tariff::Saturday);
    data.Su = dayText(tariff::Sunday);

    // Monday first, Sunday last, so the names MyTarif leaves behind are Sunday's.
    static constexpr std::array<tariff::RecordDay, 7> kShownOrder = {
        tariff::Monday, tariff::Tuesday,  tariff::Wednesday, tariff::Thursday,
        tariff::Friday, tariff::Saturday, tariff::Sunday};
    tariff::Form3Members names;
    for (int i = 0; i < 7; ++i) {
        data.l = record.days[kShownOrder[i]];
        data.Text[i] = tariff::MyTarif(data.l, names);
    }
    data.s1 = names.s1;
    data.s2 = names.s2;
    data.s3 = names.s3;
    data.s4 = names.s4;
    return data;
}

void handToForm3(const CurrentData& data, tariff::Form3Members& form3)
{
    form3.Mo = data.Mo;
    form3.Tu = data.Tu;
    form3.We = data.We;
    form3.Th = data.Th;
    form3.Fr = data.Fr;
    form3.Sa = data.Sa;
    form3.Su = data.Su;
    form3.s1 = data.s1;
    form3.s2 = data.s2;
    form3.s3 = data.s3;
    form3.s4 = data.s4;
}

} // namespace meter
