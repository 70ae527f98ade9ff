#include "journal/reading_keys.h"

#include <QJsonArray>

namespace journal {

Registers registersOf(const QJsonObject& values)
{
    const QJsonObject energy = values.value(QLatin1String(kEnergyKey)).toObject();
    Registers registers;
    for (std::size_t i = 0; i < kRegisterKeys.size(); ++i) {
        const QJsonValue value = energy.value(QLatin1String(kRegisterKeys[i]));
        if (value.isDouble())
            registers[i] = value.toDouble();
    }
    return registers;
}

bool holdsRegisters(const QJsonObject& values)
{
    return !values.value(QLatin1String(kEnergyKey)).toObject().isEmpty();
}

std::array<QString, kSwitchingTimes> switchingTimesOf(const QJsonObject& values)
{
    const QJsonArray times = values.value(QLatin1String(kTimesKey)).toArray();
    std::array<QString, kSwitchingTimes> texts;
    for (int i = 0; i < kSwitchingTimes; ++i)
        texts[i] = times.at(i).toString();
    return texts;
}

} // namespace journal
