#pragma once

#include "journal/central/central_store.h"
#include "journal/window/record_source.h"

// The central store as the window's source: the records of every journal pushed to it, with
// the machines they came from to choose among.
namespace journal {

class CentralSource : public RecordSource {
public:
    explicit CentralSource(central::ConnectionSettings settings) : store_(std::move(settings)) {}

    QString openForBrowsing(bool& missing) override;
    Result<qint64> count(const Filter& filter) override;
    Result<std::vector<StoredRecord>> newestFirst(const Filter& filter, int size,
                                                  const StoredRecord* after) override;
    Result<qint64> visit(const Filter& filter,
                         const std::function<void(const StoredRecord&)>& see) override;
    Result<std::vector<StoredRecord>> sample(const Filter& filter, int points) override;
    Result<QStringList> ports() override;
    Result<QStringList> meters() override;
    Result<std::vector<ConsumptionRow>> consumption(const Filter& filter, PeriodKind kind) override;
    Result<QStringList> hosts() override;
    Result<TimeSpan> timeSpan() override;

private:
    central::CentralStore store_;
};

} // namespace journal
