// The headers of a library file that the registry names, checked before the system loader
// may map it.
#include "host/shared_object_check.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    host::elfImageProblem(file, bytes.size());
    return 0;
}
