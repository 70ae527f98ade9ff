#include "journal/filter.h"

#include <QStringList>

namespace journal {

Condition conditionOf(const Filter& filter)
{
    QStringList terms;
    Condition condition;
    const auto add = [&](const char* term, const QVariant& value) {
        terms.append(QLatin1String(term));
        condition.values.append(value);
    };
    if (filter.since)
        add("time_ms >= ?", filter.since->toMSecsSinceEpoch());
    if (filter.until)
        add("time_ms < ?", filter.until->toMSecsSinceEpoch());
    if (!filter.port.isEmpty())
        add("port = ?", filter.port);
    if (!filter.meter.isEmpty())
        add("meter = ?", filter.meter);
    if (!filter.command.isEmpty())
        add("command = ?", filter.command);
    if (!filter.outcome.isEmpty())
        add("outcome = ?", filter.outcome);
    if (!terms.isEmpty())
        condition.where = QStringLiteral("WHERE ") + terms.join(QStringLiteral(" AND "));
    return condition;
}

} // namespace journal
