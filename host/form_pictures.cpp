#include "host/form_pictures.h"

#include "host/classic_form_lexer.h"
#include "host/form_file_io.h"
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

QString userControlNameOf(const QString& path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    for (int i = 0; i < 8 && !f.atEnd(); ++i) {
        const QString line = QString::fromLatin1(f.readLine(512));
        const ClassicLine l = lexClassicLine(line);
        if (l.kind == ClassicLineKind::Begin)
            return l.className.compare(u"VB.UserControl", Qt::CaseInsensitive) == 0
                       ? l.name.toString()
                       : QString();
    }
    return {};
}

namespace {

// How many .ctl files beside a form are looked into for a user control.
constexpr int kMaxControlFilesBeside = 256;

} // namespace

FormPictures::FormPictures(QString formFolder, const FormControl* form)
    : folder_(std::move(formFolder)), form_(form)
{}

FormPictures::FormPictures(QString formFolder, QByteArray codePage)
    : folder_(std::move(formFolder)), form_(nullptr)
{
    setCodePage(std::move(codePage));
}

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

QPixmap FormPictures::listImage(QStringView imageList, const QString& indexOrKey) const
{
    if (!form_)
        return {};
    const FormControl* list = nullptr;
    const QString key = nameKey(imageList);
    for (const FormControl* c : allControls(*form_)) {
        if (nameKey(c->name) == key) {
            list = c;
            break;
        }
    }
    if (!list)
        return {};
    bool isIndex = false;
    const int index = indexOrKey.toInt(&isIndex);
    for (int i = 1; i <= 1000; ++i) {
        const QString prefix = QStringLiteral("images.listimage%1.").arg(i);
        const auto picture = list->properties.constFind(prefix + QStringLiteral("picture"));
        if (picture == list->properties.cend())
            break;
        if (isIndex ? i == index
                    : list->properties.value(prefix + QStringLiteral("key")) == indexOrKey)
            return this->picture(*list, prefix + QStringLiteral("picture"));
    }
    return {};
}

QString FormPictures::userControlFile(QStringView name) const
{
    const QString key = nameKey(name);
    if (const auto it = userControls_.constFind(key); it != userControls_.cend())
        return *it;
    if (folder_.isEmpty())
        return {};
    if (!besideControls_) {
        besideControls_.emplace();
        const QStringList files = QDir(folder_).entryList({QStringLiteral("*.ctl")}, QDir::Files,
                                                          QDir::Name | QDir::IgnoreCase);
        for (qsizetype i = 0; i < files.size() && i < kMaxControlFilesBeside; ++i) {
            const QString path = QDir(folder_).filePath(files[i]);
            const QString n = userControlNameOf(path);
            if (!n.isEmpty() && !besideControls_->contains(nameKey(n)))
                besideControls_->insert(nameKey(n), path);
        }
    }
    return besideControls_->value(key);
}

std::shared_ptr<const FormControl> FormPictures::userControl(QStringView name) const
{
    const QString path = userControlFile(name);
    if (path.isEmpty())
        return nullptr;
    auto it = loadedControls_.constFind(path);
    if (it == loadedControls_.cend()) {
        QString error;
        FormReadOptions options;
        options.codePage = codePage_;
        std::shared_ptr<const FormControl> control;
        if (auto read = loadFormFile(path, &error, options);
            read && read->className.compare(u"VB.UserControl", Qt::CaseInsensitive) == 0)
            control = std::make_shared<const FormControl>(std::move(*read));
        it = loadedControls_.insert(path, control);
    }
    return *it;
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
