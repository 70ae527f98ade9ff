#include "host/form_pictures.h"

#include "host/frx_file.h"
#include "host/text_encoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace host {

namespace {

// The file of that name in folder; on a file system that tells letter case apart, the one
// whose name differs only in case when the exact one is missing, as forms saved on Windows
// often name it.
QString findBeside(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

QString decoded(const QByteArray& bytes, const QByteArray& codePage)
{
    const auto text = decodeText(bytes, codePage);
    return text ? text->text : QString();
}

} // namespace

FormPictures::FormPictures(QString formFolder, QByteArray codePage)
    : folder_(std::move(formFolder)),
      codePage_(codePage.isEmpty() ? QByteArray(kDefaultCodePage) : std::move(codePage))
{}

const QByteArray* FormPictures::file(const QString& name) const
{
    auto it = files_.constFind(name);
    if (it == files_.cend()) {
        std::optional<QByteArray> bytes;
        // Only a file beside the form: a reference is outside input and must not make the
        // host read elsewhere.
        const bool plainName =
            !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
        const QString path =
            plainName && !folder_.isEmpty() ? findBeside(folder_, name) : QString();
        QFile f(path);
        if (!path.isEmpty() && f.size() <= kMaxFrxFileBytes && f.open(QIODevice::ReadOnly))
            bytes = f.read(kMaxFrxFileBytes);
        it = files_.insert(name, bytes);
    }
    return it->has_value() ? &**it : nullptr;
}

QPixmap FormPictures::picture(const FormControl& c, const QString& key) const
{
    QPixmap pixmap;
    const auto reference = frxReference(c.properties.value(key));
    if (!reference)
        return pixmap;
    const QByteArray* bytes = file(reference->file);
    if (!bytes)
        return pixmap;
    if (const auto image = frxPicture(*bytes, reference->offset))
        pixmap.loadFromData(*image);
    return pixmap;
}

QString FormPictures::text(const QString& value) const
{
    const auto reference = frxReference(value);
    const QByteArray* bytes = reference ? file(reference->file) : nullptr;
    if (!bytes)
        return {};
    const auto entry = frxString(*bytes, reference->offset, reference->text);
    return entry ? decoded(*entry, codePage_) : QString();
}

QStringList FormPictures::list(const FormControl& c) const
{
    QStringList items;
    const auto reference = frxReference(c.properties.value(QStringLiteral("list")));
    const QByteArray* bytes = reference ? file(reference->file) : nullptr;
    if (!bytes)
        return items;
    if (const auto entry = frxList(*bytes, reference->offset)) {
        for (const QByteArray& item : *entry)
            items.append(decoded(item, codePage_));
    }
    return items;
}

QList<qint32> FormPictures::itemData(const FormControl& c) const
{
    const auto reference = frxReference(c.properties.value(QStringLiteral("itemdata")));
    const QByteArray* bytes = reference ? file(reference->file) : nullptr;
    if (!bytes)
        return {};
    return frxItemData(*bytes, reference->offset).value_or(QList<qint32>());
}

} // namespace host
