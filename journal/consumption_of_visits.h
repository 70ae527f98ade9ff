#pragma once

#include "journal/consumption.h"
#include "journal/filter.h"
#include "journal/record.h"
#include "journal/store.h"

#include <QTimeZone>

#include <functional>
#include <vector>

// The consumption rows of a store that gives its records one by one, oldest first, such as the
// central store of a team's journals: counted by the same counter as the local journal's.
namespace journal {

// Gives each record that the filter lets through to `see`, oldest first; returns how many, or
// the reason it could not.
using RecordVisit =
    std::function<Result<qint64>(const Filter&, const std::function<void(const StoredRecord&)>&)>;

// As consumption() of the local journal: the periods of `kind` that hold `filter`'s since and
// until, of the meters and port it names, from the successful readings of current data.
Result<std::vector<ConsumptionRow>>
consumptionOfVisited(const RecordVisit& visit, const Filter& filter, PeriodKind kind,
                     const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace journal
