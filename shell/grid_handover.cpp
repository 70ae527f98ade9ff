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

} // namespace shell
