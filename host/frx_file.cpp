#include "host/frx_file.h"

#include "host/classic_form_lexer.h"

#include <QtEndian>

namespace host {

namespace {

constexpr qsizetype kHeaderBytes = 12;

quint32 le32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

quint16 le16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

// Reads an entry front to back, every length checked against what is left; once short, it
// stays short and every read gives nothing.
class EntryReader {
public:
    EntryReader(QByteArrayView frx, quint32 offset)
        : rest_(qint64(offset) <= frx.size() ? frx.sliced(offset) : QByteArrayView()),
          ok_(qint64(offset) <= frx.size())
    {}
    bool ok() const { return ok_; }
    std::optional<qint64> number(int bytes)
    {
        if (!take(bytes))
            return std::nullopt;
        const QByteArrayView b = taken_;
        return bytes == 1   ? qint64(quint8(b[0]))
               : bytes == 2 ? qint64(le16(b, 0))
                            : qint64(le32(b, 0));
    }
    std::optional<QByteArray> bytes(qint64 n)
    {
        if (n > kMaxFrxTextBytes || !take(n))
            return std::nullopt;
        return taken_.toByteArray();
    }

private:
    bool take(qint64 n)
    {
        if (!ok_ || n < 0 || n > rest_.size())
            return ok_ = false;
        taken_ = rest_.first(n);
        rest_ = rest_.sliced(n);
        return true;
    }
    QByteArrayView rest_;
    QByteArrayView taken_;
    bool ok_;
};

// An entry of items: their count in 2 bytes, 2 bytes more, then each item as readItem reads it.
template <typename T, typename ReadItem>
std::optional<QList<T>> items(QByteArrayView frx, quint32 offset, ReadItem readItem)
{
    EntryReader entry(frx, offset);
    const auto count = entry.number(2);
    if (!count || !entry.number(2))
        return std::nullopt;
    QList<T> out;
    for (qint64 i = 0; i < *count; ++i) {
        auto item = readItem(entry);
        if (!item)
            return std::nullopt;
        out.append(std::move(*item));
    }
    return out;
}

} // namespace

std::optional<QByteArray> frxPicture(QByteArrayView frx, quint32 offset)
{
    // All arithmetic in 64 bits so no length, however large, wraps past a check.
    const qint64 start = offset;
    // The first test keeps the subtraction from going negative.
    if (start > frx.size() || frx.size() - start < kHeaderBytes)
        return std::nullopt;
    const QByteArrayView entry = frx.sliced(start);
    if (entry.sliced(4, 4) != QByteArrayView("lt\0\0", 4))
        return std::nullopt;
    const qint64 total = le32(entry, 0);
    const qint64 image = le32(entry, 8);
    // A 100 byte image needs a total of 108 and at least 112 bytes from the offset on; bytes
    // beyond that may belong to later entries.
    if (image == 0 || image > kMaxFrxPictureBytes || total != image + 8 ||
        image > entry.size() - kHeaderBytes)
        return std::nullopt;
    return entry.sliced(kHeaderBytes, image).toByteArray();
}

std::optional<QByteArray> frxString(QByteArrayView frx, quint32 offset, bool longLength)
{
    EntryReader entry(frx, offset);
    auto length = entry.number(longLength ? 4 : 1);
    if (!longLength && length == 0xFF)
        length = entry.number(2);
    if (!length)
        return std::nullopt;
    return entry.bytes(*length);
}

std::optional<QList<QByteArray>> frxList(QByteArrayView frx, quint32 offset)
{
    return items<QByteArray>(frx, offset, [](EntryReader& entry) {
        const auto length = entry.number(2);
        return length ? entry.bytes(*length) : std::nullopt;
    });
}

std::optional<QList<qint32>> frxItemData(QByteArrayView frx, quint32 offset)
{
    return items<qint32>(frx, offset, [](EntryReader& entry) -> std::optional<qint32> {
        const auto value = entry.number(4);
        return value ? std::optional(qint32(quint32(*value))) : std::nullopt;
    });
}

std::optional<FrxReference> frxReference(QStringView value)
{
    QString error;
    const auto parsed = parseClassicValue(value, &error);
    if (!parsed || parsed->type != ClassicValue::Type::BinaryReference || parsed->text.isEmpty())
        return std::nullopt;
    return FrxReference{parsed->text, parsed->offset, value.trimmed().startsWith(u'$')};
}

} // namespace host
