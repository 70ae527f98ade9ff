// The entries of the binary file beside a classic form: the input's first four bytes are the
// offset a form's property would give, little-endian; the rest is the file. A picture found
// must lie wholly inside the file and stay under the cap; a string, list or item data found
// can hold no more than the file does.
#include "host/frx_file.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const quint32 offset = qFromLittleEndian<quint32>(data);
    const QByteArrayView frx(data + 4, qsizetype(size - 4));
    const auto picture = host::frxPicture(frx, offset);
    if (picture && (picture->isEmpty() || picture->size() > host::kMaxFrxPictureBytes ||
                    qint64(offset) + 12 + picture->size() > frx.size() ||
                    frx.sliced(offset + 12, picture->size()) != *picture))
        std::abort();
    for (const bool longLength : {true, false}) {
        const auto text = host::frxString(frx, offset, longLength);
        if (text && (text->size() > host::kMaxFrxTextBytes || text->size() > frx.size()))
            std::abort();
    }
    if (const auto items = host::frxList(frx, offset)) {
        qint64 bytes = 4;
        for (const QByteArray& item : *items)
            bytes += 2 + item.size();
        if (qint64(offset) + bytes > frx.size())
            std::abort();
    }
    if (const auto values = host::frxItemData(frx, offset);
        values && qint64(offset) + 4 + 4 * values->size() > frx.size())
        std::abort();
    return 0;
}
