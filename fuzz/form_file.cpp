// A form file as formhost reads it, in either syntax.
// A form of the host's own syntax that reads and is written again must read back as the same
// form: writeFormFile refuses any form for which that would not hold.
// A classic form saved unchanged must give its own bytes back, and one with an Anchorel added
// must read again. The design session's notices and its conversions towards the classic designer
// (BorderStyle 2, CRLF breaks, a code page) either refuse or give a file that reads back.
#include "host/design_notices.h"
#include "host/form_file_update.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const host::FormReadResult read = host::readFormFile(bytes);
    if (!read.ok)
        return 0;
    if (read.syntax == host::FormSyntax::Classic) {
        const host::FormWriteResult same = host::updateFormFile(bytes, read.form);
        if (!same.ok || same.bytes != bytes)
            std::abort();
        const host::FormWriteResult added = host::addAnchorelToFormFile(bytes, "AnchorelFuzz");
        if (added.ok && !host::readFormFile(added.bytes).ok)
            std::abort();
        host::designNotices(bytes, read, true, "windows-1251");
        for (const host::FormWriteResult& converted :
             {host::makeFormSizable(bytes), host::withCrlfLineBreaks(bytes),
              host::inCodePage(bytes, "windows-1251")}) {
            if (converted.ok && !host::readFormFile(converted.bytes).ok)
                std::abort();
        }
        return 0;
    }
    const host::FormWriteResult written = host::writeFormFile(read.form);
    if (!written.ok)
        return 0;
    const host::FormReadResult again = host::readFormFile(written.bytes);
    if (!again.ok || !(again.form == read.form))
        std::abort();
    return 0;
}
