#include "host/text_encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace host {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

QByteArray terminated(QByteArrayView name)
{
    return name.toByteArray();
}

} // namespace

bool isKnownCodePage(QByteArrayView name)
{
    const QByteArray n = terminated(name);
    return QStringDecoder(n.constData()).isValid() && QStringEncoder(n.constData()).isValid();
}

std::optional<DecodedText> decodeText(QByteArrayView bytes, QByteArrayView fallback)
{
    return decodeText(bytes, [&] { return fallback.toByteArray(); });
}

std::optional<DecodedText> decodeText(QByteArrayView bytes,
                                      const std::function<QByteArray()>& fallback)
{
    DecodedText result;
    QByteArrayView body = bytes;
    if (body.startsWith(kUtf8Bom)) {
        result.encoding.byteOrderMark = true;
        body = body.sliced(3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    result.text = utf8(body);
    if (!utf8.hasError())
        return result;
    if (result.encoding.byteOrderMark)
        return std::nullopt;
    const QByteArray name = fallback();
    if (!isKnownCodePage(name))
        return std::nullopt;
    QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
    result.text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    result.encoding.name = name;
    return result;
}

std::optional<QByteArray> encodeText(QStringView text, const TextEncoding& encoding)
{
    QStringEncoder encoder(encoding.name.constData(), QStringEncoder::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        return std::nullopt;
    if (encoding.byteOrderMark)
        bytes.prepend(kUtf8Bom);
    return bytes;
}

} // namespace host
