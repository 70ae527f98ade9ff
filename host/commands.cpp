#include "host/commands.h"

#include "host/design_notices.h"
#include "host/design_window.h"
#include "host/form_code_page.h"
#include "host/form_file_io.h"
#include "host/form_file_update.h"
#include "host/form_session.h"
#include "host/form_window.h"
#include "host/project_open.h"
#include "host/property_frame.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace host {

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

int failure(const QString& message)
{
    err() << "formhost: " << message << Qt::endl;
    return 1;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool grab(QWidget* window, const QString& path)
{
    settle();
    return window->grab().save(path, "PNG");
}

// One line per control: its widget's geometry in pixels, then its geometry in twips, both
// relative to its container's client area.
void dumpGeometry(FormView& view)
{
    out() << "form " << view.name() << " px " << view.clientArea()->width() << ' '
          << view.clientArea()->height() << " twips " << view.outerWidth() << ' '
          << view.outerHeight() << '\n';
    for (const auto& c : view.controls()) {
        const QRect r = c->widget()->geometry();
        out() << "control " << c->name() << " px " << r.x() << ' ' << r.y() << ' ' << r.width()
              << ' ' << r.height() << " twips " << c->left() << ' ' << c->top() << ' ' << c->width()
              << ' ' << c->height() << '\n';
    }
    out().flush();
}

void warn(const QStringList& warnings)
{
    for (const QString& w : warnings)
        err() << "formhost: warning: " << w << '\n';
    err().flush();
}

// Each class the host cannot show, once.
void reportPlaceholders(const QString& path, const FormView& view)
{
    for (const QString& c : view.placeholderClasses())
        err() << "formhost: " << path << ": no control class " << c
              << " here; its controls show as placeholders\n";
    err().flush();
}

// A project's forms, one line each, and the one that opens: "project P form NAME FILE", the
// form's name "?" when its file cannot be read, "(missing)" for a file not found.
void listProject(const QString& path, const OpenedProject& project)
{
    for (qsizetype i = 0; i < project.forms.size(); ++i) {
        const ProjectForm& f = project.forms[i];
        out() << "project " << QFileInfo(path).fileName() << " form "
              << (f.name.isEmpty() ? QStringLiteral("?") : f.name) << ' ' << f.written
              << (f.path.isEmpty() ? " (missing)" : "") << (i == project.opened ? " opens" : "")
              << '\n';
    }
    out().flush();
}

FormReadOptions readOptions(const QByteArray& codePage)
{
    FormReadOptions options;
    options.codePage = codePage;
    return options;
}

} // namespace

int runForm(const RunOptions& options)
{
    QString error;
    QString formPath = options.formPath;
    QHash<QString, QString> userControls;
    if (options.formPath.endsWith(QLatin1String(".vbp"), Qt::CaseInsensitive)) {
        const auto project =
            openProject(options.formPath, options.formName, options.codePage, &error);
        if (!project)
            return failure(error);
        listProject(options.formPath, *project);
        formPath = project->forms[project->opened].path;
        userControls = project->userControls;
    } else if (!options.formName.isEmpty()) {
        return failure(QStringLiteral("--form chooses a form of a project (.vbp)"));
    }
    const auto file = loadFormFileWithText(formPath, &error, readOptions(options.codePage));
    if (!file)
        return failure(error);
    warn(file->warnings);
    ClassLoader loader;
    FormSession session(file->form, loader, SessionMode::Run);
    session.setFormFolder(QFileInfo(formPath).absolutePath(), file->textCodePage);
    session.setUserControlFiles(userControls);
    if (!session.start(&error))
        return failure(error);
    reportPlaceholders(formPath, session.view());
    if (const QStringList& faceless = session.view().facelessControls(); !faceless.isEmpty())
        err() << "formhost: " << formPath
              << ": without a face at run time: " << faceless.join(u", ") << Qt::endl;
    QWidget* window = session.view().window();
    window->show();

    const bool scripted = !options.grabBefore.isEmpty() || options.resizeTo.isValid() ||
                          !options.grabAfter.isEmpty() || options.dump;
    if (!scripted)
        return QCoreApplication::exec();

    if (!options.grabBefore.isEmpty() && !grab(window, options.grabBefore))
        return failure(QStringLiteral("cannot write %1").arg(options.grabBefore));
    if (options.resizeTo.isValid()) {
        // The size asked for is the client area's, as the form file gives it; a menu bar
        // comes on top.
        const QWidget* client = session.view().clientArea();
        const QSize size =
            options.resizeTo + QSize(0, client == window ? 0 : window->height() - client->height());
        if (!resizeShownWindow(window, size))
            return failure(QStringLiteral("the form stayed %1x%2 instead of %3x%4")
                               .arg(window->width())
                               .arg(window->height())
                               .arg(size.width())
                               .arg(size.height()));
        settle();
    }
    if (!options.grabAfter.isEmpty() && !grab(window, options.grabAfter))
        return failure(QStringLiteral("cannot write %1").arg(options.grabAfter));
    if (options.dump)
        dumpGeometry(session.view());
    return 0;
}

int designForm(const DesignOptions& asked)
{
    QString error;
    const FormReadOptions read = readOptions(asked.codePage);
    const auto onDisk = readFormBytes(asked.formPath, &error);
    if (!onDisk)
        return failure(error);
    // Without --codepage, a UTF-8 file is offered a save in the code page its fonts' Charset
    // names, or else the default.
    DesignOptions options = asked;
    if (options.codePage.isEmpty())
        options.codePage = chooseCodePage(*onDisk, {}).name;
    // An Anchorel to add goes into the text first: the session then edits it as if the file
    // had always held it, and the save writes the block and the page's entries together.
    QByteArray bytes = *onDisk;
    if (!options.add.isEmpty()) {
        const FormWriteResult added = addAnchorelToFormFile(bytes, options.add, read);
        if (!added.ok)
            return failure(QStringLiteral("%1: %2").arg(options.formPath, added.error));
        bytes = added.bytes;
    }
    const FormReadResult file = readFormFile(bytes, read);
    if (!file.ok)
        return failure(QStringLiteral("%1: %2").arg(options.formPath, file.error));
    QStringList warnings;
    for (const QString& w : file.warnings)
        warnings.append(QStringLiteral("%1: %2").arg(options.formPath, w));
    const QList<DesignNotice> notices = designNotices(*onDisk, readFormFile(*onDisk, read),
                                                      !options.add.isEmpty(), options.codePage);
    for (const DesignNotice& n : notices)
        warnings.append(QStringLiteral("%1: %2").arg(options.formPath, n.text));
    warn(warnings);
    ClassLoader loader;
    FormSession session(file.form, loader, SessionMode::Design);
    session.setFormFolder(QFileInfo(options.formPath).absolutePath(), file.textCodePage);
    if (!session.start(&error))
        return failure(error);
    reportPlaceholders(options.formPath, session.view());
    if (session.anchorels().empty())
        return failure(QStringLiteral("%1 holds no Anchorel to edit (--add NAME adds one)")
                           .arg(options.formPath));

    std::vector<tenbrace::ComPtr<tenbrace::IUnknown>> selection;
    QStringList names = options.controls;
    if (!options.add.isEmpty())
        names.prepend(options.add);
    if (names.isEmpty())
        names.append(session.anchorels().front().name);
    for (const QString& name : names) {
        const AnchorelInstance* a = session.anchorel(name);
        if (!a)
            return failure(
                QStringLiteral("%1 holds no Anchorel named %2").arg(options.formPath, name));
        selection.push_back(a->object);
    }
    const auto pages = propertyPagesOf(selection.front().get());
    if (pages.empty())
        return failure(QStringLiteral("%1 names no property page").arg(names.front()));

    const auto answer = editBesideTheForm(session, loader, pages.front(), selection, names.front(),
                                          notices, options, &error);
    if (!answer)
        return failure(error);
    // Cancel, or closing the form, leaves the file as it was, a control added or not.
    if (!answer->ok) {
        out() << options.formPath << " unchanged" << Qt::endl;
        return 0;
    }
    const bool added = bytes != *onDisk;
    if (!session.modified() && !added && !answer->sizable && !answer->crlf && !answer->inCodePage) {
        out() << options.formPath << " unchanged" << Qt::endl;
        return 0;
    }
    // A control reports every property its page writes, changed or not: only the file's
    // bytes tell whether there is anything to save.
    const auto saved = session.savedForm(&error);
    if (!saved)
        return failure(error);
    FormWriteResult updated = updateFormFile(bytes, *saved, read);
    const auto convert = [&](bool wanted, auto&& step) {
        if (wanted && updated.ok)
            updated = step(updated.bytes);
    };
    convert(answer->sizable, [&](const QByteArray& b) { return makeFormSizable(b, read); });
    convert(answer->crlf, [&](const QByteArray& b) { return withCrlfLineBreaks(b, read); });
    convert(answer->inCodePage,
            [&](const QByteArray& b) { return inCodePage(b, options.codePage); });
    if (!updated.ok)
        return failure(QStringLiteral("%1 not saved: %2").arg(options.formPath, updated.error));
    if (updated.bytes == *onDisk) {
        out() << options.formPath << " unchanged" << Qt::endl;
        return 0;
    }
    if (!replaceFormFile(options.formPath, updated.bytes, &error))
        return failure(error);
    out() << options.formPath << " saved" << Qt::endl;
    return 0;
}

} // namespace host
