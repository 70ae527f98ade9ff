#include "child_memory.h"

#include <sys/resource.h>

namespace platform {

qint64 childrenPeakResidentBytes()
{
    rusage usage{};
    if (::getrusage(RUSAGE_CHILDREN, &usage) != 0)
        return 0;
    // Linux counts it in kibibytes.
    return static_cast<qint64>(usage.ru_maxrss) * 1024;
}

} // namespace platform
