// A classic project file as formhost reads it. A project read names no more files than the cap
// and no file with an empty name; one refused says why.
#include "host/project_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const host::ProjectReadResult read = host::readProjectFile(bytes, "windows-1251");
    if (!read.ok) {
        if (read.error.isEmpty())
            std::abort();
        return 0;
    }
    const host::ClassicProject& p = read.project;
    if (p.forms.size() + p.userControls.size() > host::kMaxProjectFiles)
        std::abort();
    for (const QStringList* files : {&p.forms, &p.userControls}) {
        for (const QString& f : *files) {
            if (f.isEmpty())
                std::abort();
        }
    }
    return 0;
}
