#include "platform/file_kind.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace {

// The name of each kind that is refused, as it stands in the refusal.
const char* kindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing:
    case FileKind::Regular:
        return nullptr;
    case FileKind::Folder:
        return QT_TRANSLATE_NOOP("platform", "a folder");
    case FileKind::Fifo:
        return QT_TRANSLATE_NOOP("platform", "a named pipe (FIFO)");
    case FileKind::Socket:
        return QT_TRANSLATE_NOOP("platform", "a socket");
    case FileKind::CharacterDevice:
        return QT_TRANSLATE_NOOP("platform", "a character device");
    case FileKind::BlockDevice:
        return QT_TRANSLATE_NOOP("platform", "a block device");
    case FileKind::Unknown:
        return QT_TRANSLATE_NOOP("platform", "something that cannot be examined");
    }
    return nullptr;
}

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(platform)
};

} // namespace

FileKind fileKind(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
    if (S_ISREG(info.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(info.st_mode))
        return FileKind::Folder;
    if (S_ISFIFO(info.st_mode))
        return FileKind::Fifo;
    if (S_ISSOCK(info.st_mode))
        return FileKind::Socket;
    if (S_ISCHR(info.st_mode))
        return FileKind::CharacterDevice;
    if (S_ISBLK(info.st_mode))
        return FileKind::BlockDevice;
    return FileKind::Unknown;
}

QString notRegularFileRefusal(const QString& path)
{
    const char* kind = kindName(fileKind(path));
    if (!kind)
        return {};
    const QFileInfo info(path);
    const QString named =
        info.isSymLink() ? Texts::tr("%1 (a link to %2)").arg(path, info.symLinkTarget()) : path;
    return Texts::tr("%1 is %2, not a regular file; it is left as it is")
        .arg(named, Texts::tr(kind));
}

void installRussianTexts()
{
    // Owned by the application, so that it outlives every message of the run.
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    if (catalogue->load(QStringLiteral(":/i18n/platform_ru.qm")))
        QCoreApplication::installTranslator(catalogue);
    else
        delete catalogue;
}

} // namespace platform
