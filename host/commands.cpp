#include "host/commands.h"

#include "host/form_file_io.h"
#include "host/form_session.h"
#include "host/property_frame.h"

#include <QCoreApplication>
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

// One line per control: its widget's geometry in pixels, then its geometry in twips.
void dumpGeometry(FormView& view)
{
    out() << "form " << view.name() << " px " << view.window()->width() << ' '
          << view.window()->height() << " twips " << view.outerWidth() << ' ' << view.outerHeight()
          << '\n';
    for (const auto& c : view.controls()) {
        const QRect r = c->widget()->geometry();
        out() << "control " << c->name() << " px " << r.x() << ' ' << r.y() << ' ' << r.width()
              << ' ' << r.height() << " twips " << c->left() << ' ' << c->top() << ' ' << c->width()
              << ' ' << c->height() << '\n';
    }
    out().flush();
}

} // namespace

int runForm(const RunOptions& options)
{
    QString error;
    const auto form = loadFormFile(options.formPath, &error);
    if (!form)
        return failure(error);
    ClassLoader loader;
    FormSession session(*form, loader, SessionMode::Run);
    if (!session.start(&error))
        return failure(error);
    QWidget* window = session.view().window();
    window->show();

    const bool scripted = !options.grabBefore.isEmpty() || options.resizeTo.isValid() ||
                          !options.grabAfter.isEmpty() || options.dump;
    if (!scripted)
        return QCoreApplication::exec();

    if (!options.grabBefore.isEmpty() && !grab(window, options.grabBefore))
        return failure(QStringLiteral("cannot write %1").arg(options.grabBefore));
    if (options.resizeTo.isValid()) {
        window->resize(options.resizeTo);
        settle();
    }
    if (!options.grabAfter.isEmpty() && !grab(window, options.grabAfter))
        return failure(QStringLiteral("cannot write %1").arg(options.grabAfter));
    if (options.dump)
        dumpGeometry(session.view());
    return 0;
}

int designForm(const DesignOptions& options)
{
    QString error;
    const auto file = loadFormFileWithText(options.formPath, &error);
    if (!file)
        return failure(error);
    ClassLoader loader;
    FormSession session(file->form, loader, SessionMode::Design);
    if (!session.start(&error))
        return failure(error);
    if (session.anchorels().empty())
        return failure(QStringLiteral("%1 holds no Anchorel to edit").arg(options.formPath));

    std::vector<tenbrace::ComPtr<tenbrace::IUnknown>> selection;
    const QStringList names = options.controls.isEmpty()
                                  ? QStringList{session.anchorels().front().name}
                                  : options.controls;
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

    QWidget* window = session.view().window();
    window->show();
    {
        PropertyFrame frame(window);
        if (!frame.openPage(loader, pages.front(), selection, &error))
            return failure(error);
        frame.exec();
    }
    if (!session.modified()) {
        out() << options.formPath << " unchanged" << Qt::endl;
        return 0;
    }
    // A control reports every property its page writes, changed or not: only the file's
    // bytes tell whether there is anything to save.
    const auto saved = session.savedForm(&error);
    if (!saved)
        return failure(error);
    switch (saveFormChanges(options.formPath, file->bytes, *saved, &error)) {
    case SaveOutcome::Unchanged:
        out() << options.formPath << " unchanged" << Qt::endl;
        return 0;
    case SaveOutcome::Saved:
        out() << options.formPath << " saved" << Qt::endl;
        return 0;
    case SaveOutcome::Failed:
        break;
    }
    return failure(error);
}

} // namespace host
