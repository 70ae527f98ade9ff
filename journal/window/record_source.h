#pragma once

#include "journal/consumption.h"
#include "journal/filter.h"
#include "journal/record.h"
#include "journal/store.h"

#include <QStringList>

#include <functional>
#include <vector>

// Where the window reads its records: the user's own journal, or the central store of the
// team's journals. The window and its table page through either alike.
namespace journal {

class RecordSource {
public:
    virtual ~RecordSource() = default;

    // Why the records cannot be shown, or empty; `missing` says there is nothing yet to open.
    virtual QString openForBrowsing(bool& missing) = 0;
    virtual Result<qint64> count(const Filter& filter) = 0;
    // Up to `size` records, newest first, older than `after`, the last of the page before.
    virtual Result<std::vector<StoredRecord>> newestFirst(const Filter& filter, int size,
                                                          const StoredRecord* after) = 0;
    virtual Result<qint64> visit(const Filter& filter,
                                 const std::function<void(const StoredRecord&)>& see) = 0;
    // The matching records where there are few; otherwise some `points` of them spread over
    // their time from the first to the last, oldest first.
    virtual Result<std::vector<StoredRecord>> sample(const Filter& filter, int points) = 0;
    virtual Result<QStringList> ports() = 0;
    virtual Result<QStringList> meters() = 0;
    // The consumption rows of the meters and port that `filter` names, in the user's local time.
    virtual Result<std::vector<ConsumptionRow>> consumption(const Filter& filter,
                                                            PeriodKind kind) = 0;
    // The machines whose records it holds; none where all are this machine's.
    virtual Result<QStringList> hosts() = 0;
    virtual Result<TimeSpan> timeSpan() = 0;
};

// The user's journal file, read as the window always read it.
class LocalSource : public RecordSource {
public:
    explicit LocalSource(const QString& path) : store_(path) {}

    QString openForBrowsing(bool& missing) override;
    Result<qint64> count(const Filter& filter) override { return store_.count(filter); }
    Result<std::vector<StoredRecord>> newestFirst(const Filter& filter, int size,
                                                  const StoredRecord* after) override
    {
        return store_.newestFirst(filter, size, after);
    }
    Result<qint64> visit(const Filter& filter,
                         const std::function<void(const StoredRecord&)>& see) override
    {
        return store_.visit(filter, see);
    }
    Result<std::vector<StoredRecord>> sample(const Filter& filter, int points) override
    {
        return store_.sample(filter, points);
    }
    Result<QStringList> ports() override { return store_.ports(); }
    Result<QStringList> meters() override { return store_.meters(); }
    Result<std::vector<ConsumptionRow>> consumption(const Filter& filter, PeriodKind kind) override;
    Result<QStringList> hosts() override { return {QStringList(), {}}; }
    Result<TimeSpan> timeSpan() override { return store_.timeSpan(); }

private:
    Store store_;
};

} // namespace journal
