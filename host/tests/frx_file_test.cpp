// Picture entries of the binary file beside a classic form, built here around a small image,
// whole and damaged in each way a copied or hand-edited file can be.
#include "host/frx_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>

namespace {

QByteArray le32(quint32 v)
{
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

QByteArray tinyBmp()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(200, 10, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// An entry as the designer writes it: the length of what follows, "lt\0\0", the image's
// length, the image.
QByteArray entry(const QByteArray& image, quint32 total, quint32 length)
{
    return le32(total) + QByteArray("lt\0\0", 4) + le32(length) + image;
}

QByteArray entry(const QByteArray& image)
{
    return entry(image, quint32(image.size()) + 8, quint32(image.size()));
}

struct Case {
    const char* name;
    QByteArray file;
    quint32 offset;
    bool found;
};

TEST(FrxFile, PictureEntriesWholeAndDamaged)
{
    const QByteArray bmp = tinyBmp();
    const QByteArray lead(0x1A4, 'x'); // another entry before the picture
    const QByteArray whole = entry(bmp);
    const Case cases[] = {
        {"valid at 0", whole, 0, true},
        {"valid after another entry", lead + whole + "tail", 0x1A4, true},
        {"header cut short", whole.left(10), 0, false},
        {"image cut short", whole.left(whole.size() - 1), 0, false},
        {"length past the end", entry(bmp, bmp.size() + 108, bmp.size() + 100), 0, false},
        {"lengths that disagree", entry(bmp, bmp.size() + 9, bmp.size()), 0, false},
        {"zero length", entry({}, 8, 0), 0, false},
        {"huge length", entry(bmp, 0xFFFFFFFFu, 0xFFFFFFF7u), 0, false},
        {"length above the cap",
         entry(bmp, quint32(host::kMaxFrxPictureBytes) + 9, quint32(host::kMaxFrxPictureBytes) + 1),
         0, false},
        {"no picture signature",
         le32(bmp.size() + 8) + QByteArray("ab\0\0", 4) + le32(bmp.size()) + bmp, 0, false},
        {"offset past the end", whole, quint32(whole.size()) + 1, false},
        {"offset at the end", whole, quint32(whole.size()), false},
        {"offset near 4 GiB", whole, 0xFFFFFFF0u, false},
        {"empty file", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = host::frxPicture(c.file, c.offset);
        ASSERT_EQ(got.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(*got, bmp);
            EXPECT_EQ(QImage::fromData(*got).pixel(2, 1), qRgb(200, 10, 30));
        }
    }
}

TEST(FrxFile, ReferencesAsTheFormWritesThem)
{
    const auto plain = host::frxReference(u"\"Form1.frx\":01A4");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->file, u"Form1.frx");
    EXPECT_EQ(plain->offset, 0x1A4u);
    const auto dollar = host::frxReference(u"$\"Form1.frx\":0000");
    ASSERT_TRUE(dollar);
    EXPECT_EQ(dollar->offset, 0u);
    for (const char16_t* other : {u"\"Form1.frx\"", u"0", u"\"\":0000", u"\"a.frx\":XYZ", u""})
        EXPECT_FALSE(host::frxReference(other)) << QString::fromUtf16(other).toStdString();
}

} // namespace
