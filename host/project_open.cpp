#include "host/project_open.h"

#include "host/form_file_io.h"
#include "host/form_pictures.h"
#include "host/text_encoding.h"

#include "platform/platform_paths.h"

#include <QDir>
#include <QFileInfo>

namespace host {

namespace {

// The file a project names, in its folder: each part of the path as written, or, on a file
// system that tells letter case apart, the entry that differs only in case, as projects saved
// on Windows often name them.
QString findInFolder(const QString& folder, const QString& written)
{
    const QString relative = platform::relativeLocalPath(written);
    if (relative.isEmpty())
        return {};
    QString at = folder;
    for (const QString& part : relative.split(u'/')) {
        QDir dir(at);
        if (QFileInfo::exists(dir.filePath(part))) {
            at = dir.filePath(part);
            continue;
        }
        QString found;
        for (const QString& entry :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = dir.filePath(entry);
                break;
            }
        }
        if (found.isEmpty())
            return {};
        at = found;
    }
    return QFileInfo(at).isFile() ? at : QString();
}

} // namespace

std::optional<OpenedProject> openProject(const QString& path, const QString& formName,
                                         const QByteArray& codePage, QString* error)
{
    const auto bytes = readFormBytes(path, error);
    if (!bytes)
        return std::nullopt;
    // A project file names no fonts, so no Charset that would tell its code page.
    const ProjectReadResult read =
        readProjectFile(*bytes, codePage.isEmpty() ? QByteArrayView(kDefaultCodePage) : codePage);
    if (!read.ok) {
        *error = QStringLiteral("%1: %2").arg(path, read.error);
        return std::nullopt;
    }
    OpenedProject opened;
    opened.project = read.project;
    const QString folder = QFileInfo(path).absolutePath();
    FormReadOptions options;
    options.codePage = codePage;
    for (const QString& written : read.project.forms) {
        ProjectForm form;
        form.written = written;
        form.path = findInFolder(folder, written);
        QString ignored;
        if (!form.path.isEmpty()) {
            if (const auto f = loadFormFile(form.path, &ignored, options))
                form.name = f->name;
        }
        opened.forms.append(form);
    }
    for (const QString& written : read.project.userControls) {
        const QString file = findInFolder(folder, written);
        if (const QString name = file.isEmpty() ? QString() : userControlNameOf(file);
            !name.isEmpty())
            opened.userControls.insert(nameKey(name), file);
    }
    const bool subMain = read.project.startup.compare(u"Sub Main", Qt::CaseInsensitive) == 0;
    const QString wanted = !formName.isEmpty() ? formName
                           : subMain           ? QString()
                                               : read.project.startup;
    for (qsizetype i = 0; i < opened.forms.size() && opened.opened < 0; ++i) {
        const ProjectForm& f = opened.forms[i];
        // The file's name whether the project writes its folders with "\" or "/".
        const bool byFile = QFileInfo(QString(f.written).replace(u'\\', u'/'))
                                .completeBaseName()
                                .compare(wanted, Qt::CaseInsensitive) == 0;
        if (wanted.isEmpty() || nameKey(f.name) == nameKey(wanted) ||
            (!formName.isEmpty() && byFile))
            opened.opened = i;
    }
    if (opened.opened < 0) {
        *error = wanted.isEmpty() ? QStringLiteral("%1 names no form").arg(path)
                                  : QStringLiteral("%1 holds no form %2").arg(path, wanted);
        return std::nullopt;
    }
    const ProjectForm& chosen = opened.forms[opened.opened];
    if (chosen.path.isEmpty()) {
        *error = QStringLiteral("%1: the form file %2 is missing or outside the project's folder")
                     .arg(path, chosen.written);
        return std::nullopt;
    }
    return opened;
}

} // namespace host
