#include "journal/window/record_source.h"

#include "journal/consumption_query.h"

#include <QFileInfo>

namespace journal {

QString LocalSource::openForBrowsing(bool& missing)
{
    const QString failed = store_.openForBrowsing();
    missing = !failed.isEmpty() && !QFileInfo::exists(store_.path());
    return failed;
}

Result<std::vector<ConsumptionRow>> LocalSource::consumption(const Filter& filter, PeriodKind kind)
{
    return journal::consumption(store_, filter, kind);
}

} // namespace journal
