// The registry file in its .reg text form, as the host and the library read it, and the
// lookups the host makes in it. What parses must parse again after serialize().
#include "tenbrace/registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tenbrace::registry;
    QString error;
    const auto reg = Registry::parse(
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
    if (!reg)
        return 0;
    if (const auto clsid = clsidForProgId(*reg, QStringLiteral("Tenbrace.Anchorel")))
        inprocServerPath(*reg, *clsid);
    const auto again = Registry::parse(reg->serialize(), &error);
    if (!again || again->keys().size() != reg->keys().size())
        std::abort();
    return 0;
}
