#include "journal/window/record_source.h"

#include <QFileInfo>

namespace journal {

QString LocalSource::openForBrowsing(bool& missing)
{
    const QString failed = store_.openForBrowsing();
    missing = !failed.isEmpty() && !QFileInfo::exists(store_.path());
    return failed;
}

} // namespace journal
