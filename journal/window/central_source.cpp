#include "journal/window/central_source.h"

#include "journal/consumption_of_visits.h"

#include <algorithm>

namespace journal {

namespace {

template <typename T> Result<T> resultOf(central::Outcome<T> outcome)
{
    if (!outcome.ok())
        return {std::nullopt, outcome.failure.reason.isEmpty()
                                  ? central::faultCode(outcome.failure.fault)
                                  : outcome.failure.reason};
    return {std::move(*outcome.value), {}};
}

StoredRecord storedOf(const central::CentralRecord& r)
{
    return {r.number, r.record, r.origin};
}

} // namespace

QString CentralSource::openForBrowsing(bool& missing)
{
    missing = false;
    const auto counted = store_.timeSpan();
    return counted.ok() ? QString() : resultOf(counted).error;
}

Result<qint64> CentralSource::count(const Filter& filter)
{
    return resultOf(store_.count(filter));
}

Result<std::vector<StoredRecord>> CentralSource::newestFirst(const Filter& filter, int size,
                                                             const StoredRecord* after)
{
    std::optional<central::CentralRecord> from;
    if (after)
        from = central::CentralRecord{after->origin, after->id, 0, after->record};
    const auto page = store_.newestFirst(filter, size, from ? &*from : nullptr);
    if (!page.ok())
        return {std::nullopt, resultOf(page).error};
    std::vector<StoredRecord> records;
    records.reserve(page.value->size());
    for (const central::CentralRecord& r : *page.value)
        records.push_back(storedOf(r));
    return {std::move(records), {}};
}

Result<qint64> CentralSource::visit(const Filter& filter,
                                    const std::function<void(const StoredRecord&)>& see)
{
    return resultOf(
        store_.visit(filter, [&see](const central::CentralRecord& r) { see(storedOf(r)); }));
}

// Every matching record goes by, and an even share of them is kept: the server holds no index
// that steps through time as the local journal's does.
Result<std::vector<StoredRecord>> CentralSource::sample(const Filter& filter, int points)
{
    const auto counted = count(filter);
    if (!counted.ok())
        return {std::nullopt, counted.error};
    const qint64 all = *counted.value;
    const qint64 wanted = std::max(2, points);
    std::vector<StoredRecord> kept;
    qint64 seen = 0;
    // Record i is the first of its share (wanted - 1 shares from the first to the last record).
    const auto share = [&](qint64 i) { return i * (wanted - 1) / std::max<qint64>(1, all - 1); };
    const auto visited = visit(filter, [&](const StoredRecord& stored) {
        if (all <= wanted || seen == 0 || share(seen) != share(seen - 1))
            kept.push_back(stored);
        ++seen;
    });
    if (!visited.ok())
        return {std::nullopt, visited.error};
    return {std::move(kept), {}};
}

Result<QStringList> CentralSource::ports()
{
    return resultOf(store_.ports());
}

Result<QStringList> CentralSource::meters()
{
    return resultOf(store_.meters());
}

// The readings come in time order from the server and are counted here, by the counter that
// the local journal's count feeds.
Result<std::vector<ConsumptionRow>> CentralSource::consumption(const Filter& filter,
                                                               PeriodKind kind)
{
    return consumptionOfVisited([this](const Filter& f, const auto& see) { return visit(f, see); },
                                filter, kind);
}

Result<QStringList> CentralSource::hosts()
{
    return resultOf(store_.hosts());
}

Result<TimeSpan> CentralSource::timeSpan()
{
    const auto span = store_.timeSpan();
    if (!span.ok())
        return {std::nullopt, resultOf(span).error};
    return {TimeSpan{span.value->first, span.value->second}, {}};
}

} // namespace journal
