// The values a journal record keeps, as the consumption count reads them: packed bytes from a
// file that may be damaged, their opening read for the registers without the whole document.
#include "journal/register_head.h"
#include "journal/values_packing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static journal::ValuesHeads heads;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    journal::registersOfHead(bytes);
    journal::registersOfHead(heads.head(bytes));
    return 0;
}
