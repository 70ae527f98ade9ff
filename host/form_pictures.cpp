#include "host/form_pictures.h"

#include "host/frx_file.h"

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

} // namespace

FormPictures::FormPictures(QString formFolder) : folder_(std::move(formFolder)) {}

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

} // namespace host
