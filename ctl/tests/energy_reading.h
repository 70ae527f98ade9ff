#pragma once

#include "journal/record.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace ctl::testing {

// A reading of `meter` on COM1 as vendrilctl journals it: `total` kWh, of which 100 in T2 and
// the rest in T1.
inline journal::Record energyReading(const QString& meter, const QDateTime& at, double total)
{
    journal::Record r;
    r.time = at;
    r.program = QStringLiteral("vendrilctl");
    r.port = QStringLiteral("COM1");
    r.meter = meter;
    r.command = QStringLiteral("read");
    r.outcome = QStringLiteral("ok");
    r.values = {{QStringLiteral("energy_kwh"), QJsonObject{{QStringLiteral("total"), total},
                                                           {QStringLiteral("t1"), total - 100},
                                                           {QStringLiteral("t2"), 100},
                                                           {QStringLiteral("t3"), 0},
                                                           {QStringLiteral("t4"), 0}}}};
    return r;
}

} // namespace ctl::testing
