#pragma once

#include "journal/filter.h"
#include "journal/window/record_source.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace journal {

// The records a filter lets through, newest first, read from their source a page at a time as
// the table scrolls down to them.
class RecordTableModel : public QAbstractTableModel {
public:
    RecordTableModel(RecordSource& source, QObject* parent);

    // Shows the records `filter` lets through from their first page; returns why they could
    // not be read, or empty.
    QString show(const Filter& filter);
    // Shows nothing, not even the columns.
    void clear();
    const StoredRecord& recordAt(int row) const { return records_.at(std::size_t(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // The next page, or none with the reason kept; after the last one there are no more.
    std::vector<StoredRecord> nextPage();

    RecordSource& source_;
    std::optional<Filter> filter_; // none: nothing shown
    std::vector<StoredRecord> records_;
    bool atEnd_ = true;
    QString error_;
};

} // namespace journal
