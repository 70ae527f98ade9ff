#pragma once

#include "journal/consumption.h"
#include "journal/filter.h"
#include "journal/store.h"

#include <QTimeZone>

#include <vector>

// The consumption rows of the readings a journal file holds, counted in spans of time at once,
// each on a thread and a read-only connection of its own.
namespace journal {

// The periods of `kind` that hold `filter`'s since and until and those between (every period
// from each meter's first reading to its last where they are open), of the meters and port
// that `filter` names; its command and outcome are those of a successful reading of current
// data whatever it says. Periods are the user's local time unless `zone` says otherwise.
Result<std::vector<ConsumptionRow>>
consumption(Store& store, const Filter& filter, PeriodKind kind,
            const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace journal
