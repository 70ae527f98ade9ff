#include "ctl/line_speed.h"

#include "meter/meter_link.h"

namespace ctl {

int baudOf(int rate)
{
    if (rate == kAutoRate)
        return 0;
    return meter::rateSettings(rate).section(QLatin1Char(','), 0, 0).toInt();
}

std::optional<int> rateOfSpeed(const QString& text, bool autoTaken)
{
    const QString speed = text.trimmed();
    if (autoTaken && speed.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return kAutoRate;
    for (int rate = kSlowestRate; rate <= kFastestRate; ++rate)
        if (QString::number(baudOf(rate)) == speed)
            return rate;
    return std::nullopt;
}

QStringList speedNames()
{
    QStringList names;
    for (int rate = kSlowestRate; rate <= kFastestRate; ++rate)
        names.append(QString::number(baudOf(rate)));
    return names;
}

} // namespace ctl
