// The meter's reply to "read current data": whatever bytes the line delivers, in the
// operator's locale.
#include "meter/current_data.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    meter::decodeCurrentData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                             russian);
    return 0;
}
