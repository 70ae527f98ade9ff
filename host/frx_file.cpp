/*
 * Copies the image bytes of a picture entry out of a form's binary file and parses the property
 * text that refers to such an entry, returning nothing when either is malformed.
 */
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

std::optional<FrxReference> frxReference(QStringView value)
{
    QString error;
    const auto parsed = parseClassicValue(value, &error);
    if (!parsed || parsed->type != ClassicValue::Type::BinaryReference || parsed->text.isEmpty())
        return std::nullopt;
    return FrxReference{parsed->text, parsed->offset};
}

} // namespace host
