// A form file as formhost reads it. A form that reads and is written again must read back as
// the same form: writeFormFile refuses any form for which that would not hold.
#include "host/form_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const host::FormReadResult read = host::readFormFile(QByteArrayView(data, qsizetype(size)));
    if (!read.ok)
        return 0;
    const host::FormWriteResult written = host::writeFormFile(read.form);
    if (!written.ok)
        return 0;
    const host::FormReadResult again = host::readFormFile(written.bytes);
    if (!again.ok || !(again.form == read.form))
        std::abort();
    return 0;
}
