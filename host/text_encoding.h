#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// The character encoding of a text file: UTF-8, with or without a byte order mark, or the ANSI
// code page of the machine that saved it. Only this file names code pages: the rest of the host
// works on decoded text and hands back the encoding it was given.
namespace host {

struct TextEncoding {
    QByteArray name = "UTF-8"; // as the converters know it: "UTF-8", "windows-1251", "GBK" ...
    bool byteOrderMark = false;
    bool isUtf8() const { return name == "UTF-8"; }
    friend bool operator==(const TextEncoding&, const TextEncoding&) = default;
};

// Code page assumed for text that is not UTF-8 when the user names none: the forms of the
// operators were saved on Russian Windows.
inline constexpr char kDefaultCodePage[] = "windows-1251";

// Whether a code page of that name can be decoded and encoded here.
bool isKnownCodePage(QByteArrayView name);

struct DecodedText {
    QString text; // without the byte order mark
    TextEncoding encoding;
};

// UTF-8 when the bytes are valid UTF-8; otherwise the code page `fallback`. Nothing when the
// fallback is unknown.
std::optional<DecodedText> decodeText(QByteArrayView bytes, QByteArrayView fallback);

// The same, the fallback asked for only when the bytes are not UTF-8: finding it may mean
// reading the text a second time.
std::optional<DecodedText> decodeText(QByteArrayView bytes,
                                      const std::function<QByteArray()>& fallback);

// The text in that encoding, mark included; nothing when a character has no code in it.
std::optional<QByteArray> encodeText(QStringView text, const TextEncoding& encoding);

} // namespace host
