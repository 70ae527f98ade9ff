#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The binary file the classic form designer keeps beside a form (Form1.frx) for what its text
// cannot hold: pictures, icons, long lists. A property refers to an entry by the file's name and
// the entry's offset, `Picture = "Form1.frx":0000`. A picture entry is
//
//     length   4 bytes, little-endian: the bytes that follow it (8 + the image's length)
//     "lt\0\0" 4 bytes
//     length   4 bytes, little-endian: the image's
//     image    BMP, GIF, JPEG, ICO/CUR or WMF/EMF, as the file the picture came from held it
//
// Text goes there too, in the form's code page:
//
//     a $"Form1.frx" string (Caption, Text, ToolTipText): its length in 4 bytes, then the bytes
//     a string without the $: its length in 1 byte, or 0xFF and then the length in 2 bytes
//     a List: the count of items in 2 bytes, 2 bytes more, then each item's length in 2 bytes
//             and its bytes
//     an ItemData: the count in 2 bytes, 2 bytes more, then each item's number in 4 bytes
//
// Reading is pure: bytes in, values out. Every length is checked against the file, since the
// file comes from elsewhere and may be damaged or lie.
namespace host {

// The largest picture taken from such a file; the designer's pictures stay far below it.
inline constexpr qsizetype kMaxFrxPictureBytes = 16 * 1024 * 1024;
// The largest such file read at all.
inline constexpr qsizetype kMaxFrxFileBytes = 64 * 1024 * 1024;

// The image bytes of the picture entry at offset; nothing for an offset past the end, a
// header that is short or not a picture's, lengths that disagree, run past the end, are zero
// or exceed the cap.
std::optional<QByteArray> frxPicture(QByteArrayView frx, quint32 offset);

// The bytes of the string entry at offset, its length in 4 bytes (longLength, a $ reference)
// or in 1 or 3; nothing when the entry is cut short or longer than kMaxFrxTextBytes.
std::optional<QByteArray> frxString(QByteArrayView frx, quint32 offset, bool longLength);

// The items of the List entry at offset; nothing when the entry is cut short.
std::optional<QList<QByteArray>> frxList(QByteArrayView frx, quint32 offset);

// The numbers of the ItemData entry at offset; nothing when the entry is cut short.
std::optional<QList<qint32>> frxItemData(QByteArrayView frx, quint32 offset);

// The largest text taken from such a file: a text box holds at most 64 KB.
inline constexpr qsizetype kMaxFrxTextBytes = 64 * 1024;

// A property value that refers to an entry of such a file, as the form file writes it.
struct FrxReference {
    QString file;
    quint32 offset = 0;
    bool text = false; // $"Form1.frx": a string with a 4-byte length
};

// The reference in a property value ("Form1.frx":0000 or $"Form1.frx":0000); nothing for any
// other value.
std::optional<FrxReference> frxReference(QStringView value);

} // namespace host
