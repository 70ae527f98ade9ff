#include "journal/window/record_table_model.h"

#include "journal/window/record_texts.h"

#include <QJsonDocument>

#include <array>

namespace journal {

namespace {

constexpr int kPageSize = 256;

struct Column {
    const char* title;
    QVariant (*cell)(const Record& r);
};

const std::array<Column, 12> kColumns = {{
    // The record's own local time, as the machine that made it had it.
    {"Время",
     [](const Record& r) -> QVariant {
         return r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
     }},
    {"Порт", [](const Record& r) -> QVariant { return r.port; }},
    {"Команда", [](const Record& r) -> QVariant { return commandText(r.command); }},
    {"Результат", [](const Record& r) -> QVariant { return outcomeText(r.outcome); }},
    {"мс", [](const Record& r) -> QVariant { return r.durationMs; }},
    {"Программа", [](const Record& r) -> QVariant { return r.program; }},
    {"Пользователь", [](const Record& r) -> QVariant { return r.user + u'@' + r.host; }},
    {"Устройство", [](const Record& r) -> QVariant { return r.device; }},
    {"Линия", [](const Record& r) -> QVariant { return r.lineSettings; }},
    {"Отправлено", [](const Record& r) -> QVariant { return QString::fromLatin1(r.sent.toHex()); }},
    {"Получено",
     [](const Record& r) -> QVariant { return QString::fromLatin1(r.received.toHex()); }},
    {"Значения",
     [](const Record& r) -> QVariant {
         return QString::fromUtf8(QJsonDocument(r.values).toJson(QJsonDocument::Compact));
     }},
}};

} // namespace

RecordTableModel::RecordTableModel(RecordSource& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source)
{}

QString RecordTableModel::show(const Filter& filter)
{
    beginResetModel();
    filter_ = filter;
    records_.clear();
    atEnd_ = false;
    error_.clear();
    records_ = nextPage();
    endResetModel();
    return error_;
}

void RecordTableModel::clear()
{
    beginResetModel();
    filter_.reset();
    records_.clear();
    atEnd_ = true;
    error_.clear();
    endResetModel();
}

std::vector<StoredRecord> RecordTableModel::nextPage()
{
    auto page =
        source_.newestFirst(*filter_, kPageSize, records_.empty() ? nullptr : &records_.back());
    if (!page.ok()) {
        error_ = page.error;
        atEnd_ = true;
        return {};
    }
    atEnd_ = page.value->size() < std::size_t(kPageSize);
    return std::move(*page.value);
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(records_.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !filter_ ? 0 : int(kColumns.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return kColumns.at(std::size_t(index.column())).cell(recordAt(index.row()).record);
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount())
        return QString::fromUtf8(kColumns[std::size_t(section)].title);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RecordTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_;
}

void RecordTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<StoredRecord> page = nextPage();
    if (page.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(page.size()) - 1);
    records_.insert(records_.end(), std::make_move_iterator(page.begin()),
                    std::make_move_iterator(page.end()));
    endInsertRows();
}

} // namespace journal
