// The meter's reply to "read clock": seven bytes and the optional eighth, any values.
#include "meter/clock_data.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t clockBytes = std::min<std::size_t>(size, meter::kClockSize);
    const bool hasEighth = size > std::size_t(meter::kClockSize);
    meter::decodeClock(QByteArrayView(data, qsizetype(clockBytes)), hasEighth,
                       hasEighth ? data[meter::kClockSize] : 0);
    return 0;
}
