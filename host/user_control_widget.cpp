// A project's own user control, drawn from its .ctl as the control's face: the controls its
// file holds at their places. Its file is outside input like the form's: read with the same
// limits, and a control that holds itself, however deep, is not followed.
#include "host/common_control_parts.h"
#include "host/common_controls.h"
#include "host/control_widgets.h"
#include "host/faceless_classes.h"
#include "host/form_pictures.h"
#include "host/twips.h"

#include <QFileInfo>

namespace host::controls {

namespace {

// How deep user controls may sit inside user controls.
constexpr int kMaxDepth = 8;

// The user controls being drawn, outermost first: a widget is built on one thread.
thread_local QStringList drawing;

void addControls(const FormControl& container, QWidget* client, const Twips& twips,
                 const FormPictures& pictures)
{
    for (const FormControl& child : container.children) {
        if (child.kind == ControlKind::Menu)
            continue;
        QWidget* w = makeControlWidget(child, client, &pictures);
        w->setObjectName(child.name);
        w->setGeometry(
            twips.toPixels(child.left), twips.toPixels(child.top),
            std::max(child.kind == ControlKind::Line ? 1 : 0, twips.toPixels(child.width)),
            std::max(child.kind == ControlKind::Line ? 1 : 0, twips.toPixels(child.height)));
        if (!child.visible || child.kind == ControlKind::Timer || isFacelessClass(child.className))
            w->setVisible(false);
        if (holdsControls(child.kind)) {
            QWidget* inner = clientOf(w, child.kind);
            if (inner != w)
                inner->setGeometry(w->contentsRect());
            addControls(child, inner, twips, pictures);
        }
    }
}

} // namespace

QWidget* makeUserControl(const Args& a)
{
    if (!a.pictures)
        return nullptr;
    const qsizetype dot = a.c.className.lastIndexOf(u'.');
    const QString name = a.c.className.mid(dot + 1);
    const QString path = a.pictures->userControlFile(name);
    const QString file = QFileInfo(path).absoluteFilePath();
    if (path.isEmpty() || drawing.size() >= kMaxDepth || drawing.contains(file))
        return nullptr;
    const std::shared_ptr<const FormControl> control = a.pictures->userControl(name);
    if (!control)
        return nullptr;

    auto* face = new QWidget(a.parent);
    applyFormFont(*control, face);
    // The control's own pictures are in the .ctx beside its file; the image lists it names are
    // its own; the user controls it holds are the project's.
    FormPictures own(QFileInfo(path).absolutePath(), &*control);
    own.setCodePage(a.pictures->codePage());
    own.setUserControlFiles(a.pictures->userControlFiles());
    drawing.append(file);
    addControls(*control, face, Twips(face->logicalDpiX()), own);
    drawing.removeLast();
    return face;
}

} // namespace host::controls
