/*
 * Asks the dynamic linker which loaded file holds modulePath itself, then makes that name
 * absolute.
 */
#include "module_path.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace tenbrace {

QString modulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&modulePath), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace tenbrace
