// The meters file the technician writes, and the speed cache beside it, which anything may have
// overwritten: any bytes may stand in either. What the reader takes must be what the run can use.
#include "ctl/meters_file.h"
#include "ctl/line_speed.h"
#include "ctl/speed_cache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto parsed = ctl::parseMetersFile(bytes, QStringLiteral("meters.conf"));
    if (const auto* entries = std::get_if<ctl::MeterEntries>(&parsed))
        for (const ctl::MeterEntry& entry : *entries) {
            if (entry.port.isEmpty() ||
                (!entry.meter.isEmpty() && !ctl::meterNumberFault(entry.meter).isEmpty()))
                std::abort();
            if (entry.rate && (*entry.rate < ctl::kAutoRate || *entry.rate > ctl::kFastestRate))
                std::abort();
        }
    // The cache reads back exactly what it writes of what it read.
    const ctl::SpeedCache cache = ctl::parseSpeedCache(bytes, QStringLiteral("speeds.cache"));
    if (ctl::parseSpeedCache(ctl::speedCacheBytes(cache.speeds), QString()).speeds != cache.speeds)
        std::abort();
    return 0;
}
