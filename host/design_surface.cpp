#include "host/design_surface.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace host {

namespace {

bool takesBinding(ControlKind kind)
{
    return kind != ControlKind::Anchorel && kind != ControlKind::Menu && kind != ControlKind::Timer;
}

} // namespace

// Drawn over the whole window and transparent to the mouse: the clicks reach the controls.
class DesignSurface::Outline : public QWidget {
public:
    Outline(QWidget* window, const FormView& view, const QStringList& names)
        : QWidget(window), view_(view), names_(names)
    {
        setObjectName(QStringLiteral("designOutline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPen pen(QColor(0, 90, 200), 2, Qt::DashLine);
        painter.setPen(pen);
        for (const QString& name : names_) {
            const HostControl* c = view_.find(name);
            if (!c || !c->widget() || !c->widget()->isVisible())
                continue;
            const QWidget* w = c->widget();
            const QRect r(w->mapTo(parentWidget(), QPoint(0, 0)), w->size());
            painter.drawRect(r.adjusted(-1, -1, 0, 0));
        }
    }

private:
    const FormView& view_;
    const QStringList& names_;
};

DesignSurface::DesignSurface(FormSession& session, const QString& anchorel,
                             std::function<void(const QString&)> picked,
                             std::function<void()> closed)
    : session_(session), container_(session.containerOf(anchorel)), picked_(std::move(picked)),
      closed_(std::move(closed))
{
    QWidget* window = session_.view().window();
    outline_ = new Outline(window, session_.view(), outlined_);
    watch(window);
}

DesignSurface::~DesignSurface()
{
    delete outline_.data();
}

QWidget* DesignSurface::outline() const
{
    return outline_.data();
}

void DesignSurface::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (child != outline_.data())
            child->installEventFilter(this);
    }
}

const HostControl* DesignSurface::directChild(const HostControl* control) const
{
    if (!container_)
        return nullptr;
    const bool toForm = container_ == &session_.form();
    const QString key = nameKey(container_->name);
    for (; control; control = control->container()) {
        const HostControl* holder = control->container();
        if (toForm ? holder == nullptr : (holder && nameKey(holder->name()) == key))
            return control;
    }
    return nullptr;
}

// One that the container holds directly and that has a place of its own on it.
bool DesignSurface::isBindable(const QString& name) const
{
    if (!container_)
        return false;
    const QString key = nameKey(name);
    for (const FormControl& c : container_->children) {
        if (nameKey(c.name) == key)
            return takesBinding(c.kind);
    }
    return false;
}

QString DesignSurface::controlAt(QWidget* widget) const
{
    const FormView& view = session_.view();
    for (; widget && widget != view.window(); widget = widget->parentWidget()) {
        const HostControl* c = view.find(widget->objectName());
        if (!c || c->widget() != widget)
            continue;
        const HostControl* child = directChild(c);
        return child && takesBinding(child->kind()) ? child->name() : QString();
    }
    return QString();
}

void DesignSurface::outlineList(const QString& boundControls)
{
    outlined_.clear();
    const QStringList entries =
        boundControls.left(boundControls.lastIndexOf(u';') + 1).split(u';', Qt::KeepEmptyParts);
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        const HostControl* c = session_.view().find(entries[i]);
        if (c && !entries[i].isEmpty() && isBindable(entries[i]))
            outlined_.append(c->name());
    }
    if (outline_) {
        // For whoever inspects the form, as for the eye.
        outline_->setProperty("outlined", outlined_);
        outline_->update();
    }
}

bool DesignSurface::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* window = session_.view().window();
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == window && outline_) {
            outline_->setGeometry(window->rect());
            outline_->raise();
        }
        // A layout pass moves the controls inside the resize: the outlines follow.
        if (outline_)
            outline_->update();
        return false;
    case QEvent::Close:
        if (watched == window && closed_)
            closed_();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget == window)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            const QString name = controlAt(widget);
            if (!name.isEmpty() && picked_)
                picked_(name);
        }
        // Only the window's own background reacts to the mouse: a button of the form pressed
        // here would run nothing anyway, and a list or box would take the focus from the page.
        return widget != session_.view().clientArea();
    }
    default:
        return false;
    }
}

} // namespace host
