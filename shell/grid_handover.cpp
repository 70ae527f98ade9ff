#include "shell/grid_handover.h"

#include "tariff/day_schedule.h"
#include "tariff/schedule_record.h"

namespace shell {

std::uint8_t lastShownDayByte(const meter::CurrentData& data)
{
    return data.dayBytes[tariff::Sunday];
}

void handToForm3(const meter::CurrentData& data, tariff::Form3Members& form3)
{
    const auto dayText = [&](tariff::RecordDay day) { return QString::number(data.dayBytes[day]); };
    form3.Mo = dayText(tariff::Monday);
    form3.Tu = dayText(tariff::Tuesday);
    form3.We = dayText(tariff::Wednesday);
    form3.Th = dayText(tariff::Thursday);
    form3.Fr = dayText(tariff::Friday);
    form3.Sa = dayText(tariff::Saturday);
    form3.Su = dayText(tariff::Sunday);
    tariff::MyTarif(lastShownDayByte(data), form3);
}

void forgetHandover(tariff::Form3Members& form3)
{
    for (QString* member : {&form3.Mo, &form3.Tu, &form3.We, &form3.Th, &form3.Fr, &form3.Sa,
                            &form3.Su, &form3.s1, &form3.s2, &form3.s3, &form3.s4})
        member->clear();
}

} // namespace shell
