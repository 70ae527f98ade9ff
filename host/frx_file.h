#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// A property value that refers to an entry of such a file, as the form file writes it.
struct FrxReference {
    QString file;
    quint32 offset = 0;
};

// The reference in a property value ("Form1.frx":0000 or $"Form1.frx":0000); nothing for any
// other value.
std::optional<FrxReference> frxReference(QStringView value);

} // namespace host
