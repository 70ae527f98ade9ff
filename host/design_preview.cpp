#include "host/design_preview.h"

#include "tenbrace/late_bound.h"

#include <QCoreApplication>
#include <QResizeEvent>

namespace host {

using namespace tenbrace;

DesignPreview::DesignPreview(FormSession& session, ClassLoader& loader, const QString& anchorel)
    : session_(session), loader_(loader), anchorel_(anchorel)
{}

DesignPreview::~DesignPreview()
{
    if (!control_)
        return;
    bind(nullptr);
    control_.reset();
    restoreDesignedGeometry();
}

bool DesignPreview::start(QString* error)
{
    QString why;
    const ComPtr<IUnknown> object =
        loader_.createByProgId(kindKeyword(ControlKind::Anchorel), &why);
    control_ = object ? object.as<IDispatch>(IID_IDispatch) : ComPtr<IDispatch>();
    if (!control_) {
        *error = QStringLiteral("the layout preview: %1")
                     .arg(why.isEmpty() ? QStringLiteral("the control has no late-bound interface")
                                        : why);
        return false;
    }
    return true;
}

void DesignPreview::bind(IDispatch* container)
{
    putProperty(control_.get(), u"BoundContainer", *Variant::dispatchRef(&container).get(),
                DISPATCH_PROPERTYPUTREF);
}

void DesignPreview::restoreDesignedGeometry()
{
    FormView& view = session_.view();
    const FormView::Batch batch(view);
    for (const FormControl* c : allControls(session_.form())) {
        HostControl* control = view.find(c->name);
        if (!control || c->kind == ControlKind::Menu)
            continue;
        control->setLeft(c->left);
        control->setTop(c->top);
        control->setWidth(c->width);
        control->setHeight(c->height);
    }
}

void DesignPreview::setEntries(const QStringList& properties)
{
    if (!control_ || properties.size() != 5)
        return;
    bind(nullptr);
    restoreDesignedGeometry();
    const char16_t* names[] = {u"BoundControls", u"BoundTop", u"BoundBottom", u"BoundLeft",
                               u"BoundRight"};
    for (int i = 0; i < 5; ++i) {
        const std::u16string text = properties[i].toStdU16String();
        putProperty(control_.get(), names[i], *Variant(std::u16string_view(text)).get());
    }
    // Captured against the form as designed, whatever size its window has now ...
    const FormControl& form = session_.form();
    session_.objects().setReportedClientSize(QSize(form.width, form.height));
    bind(session_.containerObject(anchorel_));
    session_.objects().setReportedClientSize(std::nullopt);
    // ... and laid out for that size, aligned picture boxes first, as a resize would.
    FormView& view = session_.view();
    for (QWidget* w : {view.clientArea(), view.window()}) {
        QResizeEvent resized(w->size(), w->size());
        QCoreApplication::sendEvent(w, &resized);
        if (view.clientArea() == view.window())
            break;
    }
}

} // namespace host
