#include "host/commands.h"

#include "host/design_notices.h"
#include "host/design_preview.h"
#include "host/design_surface.h"
#include "host/form_file_io.h"
#include "host/form_file_update.h"
#include "host/form_session.h"
#include "host/property_frame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QScreen>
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
    const auto file = loadFormFileWithText(options.formPath, &error, readOptions(options.codePage));
    if (!file)
        return failure(error);
    warn(file->warnings);
    ClassLoader loader;
    FormSession session(file->form, loader, SessionMode::Run);
    session.setFormFolder(QFileInfo(options.formPath).absolutePath());
    if (!session.start(&error))
        return failure(error);
    reportPlaceholders(options.formPath, session.view());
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
        window->resize(options.resizeTo +
                       QSize(0, client == window ? 0 : window->height() - client->height()));
        settle();
    }
    if (!options.grabAfter.isEmpty() && !grab(window, options.grabAfter))
        return failure(QStringLiteral("cannot write %1").arg(options.grabAfter));
    if (options.dump)
        dumpGeometry(session.view());
    return 0;
}

namespace {

// Beside the form, never over it: to its right, or to its left when only that side has room.
void placeBeside(QWidget* frame, const QWidget* form)
{
    frame->adjustSize();
    const QRect f = form->frameGeometry();
    const QScreen* screen = form->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    constexpr int kGap = 12;
    QPoint at(f.right() + 1 + kGap, f.top());
    const int width = frame->frameGeometry().width();
    if (room.isValid() && at.x() + width > room.right() + 1 &&
        f.left() - kGap - width >= room.left())
        at.setX(f.left() - kGap - width);
    frame->move(at);
}

// The frame's offers, each starting as the command line asked.
struct Offers {
    QCheckBox* sizable = nullptr;
    QCheckBox* crlf = nullptr;
    QCheckBox* codePage = nullptr;
};

bool ticked(const QCheckBox* box)
{
    return box && box->isChecked();
}

} // namespace

int designForm(const DesignOptions& options)
{
    QString error;
    const FormReadOptions read = readOptions(options.codePage);
    const auto onDisk = readFormBytes(options.formPath, &error);
    if (!onDisk)
        return failure(error);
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
    session.setFormFolder(QFileInfo(options.formPath).absolutePath());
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

    QWidget* window = session.view().window();
    int answer = QDialog::Rejected;
    bool sizable = false;
    bool crlf = false;
    bool inPage = false;
    {
        Offers offers;
        DesignPreview preview(session, loader, names.front());
        if (!preview.start(&error))
            return failure(error);
        // Not modal to the form, which takes the clicks that pick its controls.
        PropertyFrame frame;
        DesignSurface surface(
            session, names.front(), [&frame](const QString& name) { frame.pickControl(name); },
            [&frame] { frame.reject(); });
        frame.setDesignHooks({[&surface](const QString& name) { return surface.isBindable(name); },
                              [&surface, &preview](const QStringList& properties) {
                                  surface.outlineList(properties.value(0));
                                  preview.setEntries(properties);
                              }});
        for (const DesignNotice& n : notices) {
            QCheckBox* box = frame.addNotice(n.text, offerText(n.offer, options.codePage));
            switch (n.offer) {
            case DesignOffer::None:
                break;
            case DesignOffer::Sizable:
                offers.sizable = box;
                box->setChecked(options.sizable);
                break;
            case DesignOffer::CrlfLineBreaks:
                offers.crlf = box;
                box->setChecked(options.crlf);
                break;
            case DesignOffer::CodePage:
                offers.codePage = box;
                box->setChecked(options.saveInCodePage);
                break;
            }
        }
        window->show();
        if (!frame.openPage(loader, pages.front(), selection, &error))
            return failure(error);
        placeBeside(&frame, window);
        QEventLoop loop;
        QObject::connect(&frame, &QDialog::finished, &loop, &QEventLoop::quit);
        frame.show();
        loop.exec();
        answer = frame.result();
        sizable = ticked(offers.sizable);
        crlf = ticked(offers.crlf);
        inPage = ticked(offers.codePage);
    }
    // Cancel, or closing the form, leaves the file as it was, a control added or not.
    if (answer != QDialog::Accepted) {
        out() << options.formPath << " unchanged" << Qt::endl;
        return 0;
    }
    const bool added = bytes != *onDisk;
    if (!session.modified() && !added && !sizable && !crlf && !inPage) {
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
    convert(sizable, [&](const QByteArray& b) { return makeFormSizable(b, read); });
    convert(crlf, [&](const QByteArray& b) { return withCrlfLineBreaks(b, read); });
    convert(inPage, [&](const QByteArray& b) { return inCodePage(b, options.codePage); });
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
