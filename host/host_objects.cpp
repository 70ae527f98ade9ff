#include "host/host_objects.h"

#include "host/late_bound_object.h"

#include <cmath>
#include <vector>

namespace host {

using namespace tenbrace;

namespace {

// The subscribers of one container.
class ResizeSinks {
public:
    // Cookies count up from 1 and the counter is not wound back on unadvise, so an old cookie does
    // not match a later subscriber. Null arguments are refused before anything changes.
    HRESULT advise(IResizeSink* sink, std::uint32_t* cookie)
    {
        if (!sink || !cookie)
            return E_POINTER;
        *cookie = ++lastCookie_;
        sinks_.push_back({*cookie, ComPtr<IResizeSink>(sink)});
        return S_OK;
    }
    HRESULT unadvise(std::uint32_t cookie)
    {
        for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
            if (it->cookie == cookie) {
                sinks_.erase(it);
                return S_OK;
            }
        }
        return E_INVALIDARG;
    }
    // A sink may unsubscribe itself or others while it runs: call from a copy, and skip the
    // ones that are gone by their turn.
    void notify()
    {
        // The copy also keeps a sink alive while its own OnResize unsubscribes it. With sinks 1, 2
        // and 3, if 1 removes 2, the next one called is 3; a sink added during the pass waits for
        // the next resize.
        const std::vector<Entry> copy = sinks_;
        for (const Entry& e : copy) {
            if (subscribed(e.cookie))
                e.sink->OnResize();
        }
    }
    void clear() { sinks_.clear(); }

private:
    struct Entry {
        std::uint32_t cookie;
        ComPtr<IResizeSink> sink;
    };
    bool subscribed(std::uint32_t cookie) const
    {
        for (const Entry& e : sinks_) {
            if (e.cookie == cookie)
                return true;
        }
        return false;
    }
    std::vector<Entry> sinks_;
    std::uint32_t lastCookie_ = 0;
};

// These values double as the first four indexes of controlMembers() and formMembers(), so the
// order here and in both tables has to stay the same.
enum GeometryMember { kLeft, kTop, kWidth, kHeight };
// In the order of the last three entries of both tables; the callers subtract the index of
// ScaleMode to get here.
enum ScaleMember { kScaleMode, kScaleWidth, kScaleHeight };

// A container's ScaleMode, or the size of its client area of `width` by `height` twips in the
// units of that scale, which its controls' late-bound geometry is given in.
HRESULT returnScale(VARIANT* result, ScaleMember m, const ContainerScale& s, qint32 width,
                    qint32 height)
{
    switch (m) {
    case kScaleMode:
        return returnNumber(result, s.mode);
    // The factor is the number of twips in one unit: 3000 twips at a factor of 15 give 200. The
    // result is a real number, so fractions of a unit are kept.
    case kScaleWidth:
        return returnReal(result, width / s.factorX);
    case kScaleHeight:
        return returnReal(result, height / s.factorY);
    }
    return E_UNEXPECTED;
}

// A geometry value the host accepts: within the form file's range, sizes not negative.
std::optional<qint32> acceptedTwips(GeometryMember m, const VARIANT& value)
{
    const auto twips = twipsArgument(value);
    if (!twips)
        return std::nullopt;
    // Positions may be negative, sizes may not. For a control the number is still in its
    // container's units here, so setGeometry() tests the range again after converting.
    const qint32 lowest = (m == kWidth || m == kHeight) ? 0 : -kMaxTwips;
    if (*twips < lowest || *twips > kMaxTwips)
        return std::nullopt;
    return twips;
}

HRESULT returnString(VARIANT* result, const QString& text)
{
    // A caller that passes no result does not want the value, which is not an error.
    if (!result)
        return S_OK;
    // Releases what the result held before it is overwritten; the new string then belongs to the
    // caller.
    VariantClear(result);
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocString(text.toStdU16String());
    return S_OK;
}

// The position in the list is the index invokeMember receives: 0 to 3 geometry, 4 the parent, 5
// the name, 6 to 8 the scale. An entry put in the middle shifts the ones after it, and the tests
// there have to follow.
const MemberTable& controlMembers()
{
    static const MemberTable members{kMemberLeft,      kMemberTop,        kMemberWidth,
                                     kMemberHeight,    kMemberParent,     u"Name",
                                     kMemberScaleMode, kMemberScaleWidth, kMemberScaleHeight};
    return members;
}

const MemberTable& controlsMembers()
{
    static const MemberTable members{kMemberItem, u"Count"};
    return members;
}

// There is no parent here, so the numbers part from those of controlMembers() after the geometry:
// 4 is the name, 5 the caption, 6 the controls and 7 to 9 the scale.
const MemberTable& formMembers()
{
    static const MemberTable members{
        kMemberLeft, kMemberTop,      kMemberWidth,     kMemberHeight,     u"Name",
        u"Caption",  kMemberControls, kMemberScaleMode, kMemberScaleWidth, kMemberScaleHeight};
    return members;
}

} // namespace

// Declared early because ControlObject returns the form's object before FormObject is defined, and
// the conversion to IDispatch needs the complete class.
IDispatch* formDispatch(const HostObjectContext& context);

// A late-bound object that is also a container the layout can subscribe to: a form or a
// picture box, depending on the host interface it offers.
template <class HostInterface>
class ResizableObject : public LateBoundObject, public HostInterface {
public:
    using LateBoundObject::LateBoundObject;

    // Both bases bring in the IUnknown methods. Overriding them here sends calls through either
    // base to one interface lookup and one reference count.
    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        return LateBoundObject::QueryInterface(iid, out);
    }
    std::uint32_t AddRef() override { return LateBoundObject::AddRef(); }
    std::uint32_t Release() override { return LateBoundObject::Release(); }
    HRESULT Advise(IResizeSink* sink, std::uint32_t* cookie) override
    {
        return sinks_.advise(sink, cookie);
    }
    HRESULT Unadvise(std::uint32_t cookie) override { return sinks_.unadvise(cookie); }

    void notifyResized() { sinks_.notify(); }
    // Drops the subscribers without notifying them.
    void detach() { sinks_.clear(); }

private:
    ResizeSinks sinks_;
};

// Stands for a control of whatever kind. The resize interfaces and the scale members are refused
// at run time unless the control is a picture box.
class ControlObject : public ResizableObject<IHostPictureBox> {
public:
    ControlObject(std::shared_ptr<HostObjectContext> context, HostControl* control)

        : ResizableObject(controlMembers()), context_(std::move(context)), control_(control)
    {}

protected:
    IUnknown* otherInterface(const IID& iid) override
    {
        const bool pictureBox = control_->kind() == ControlKind::PictureBox;
        // Both interface ids are answered with the same pointer. The cast says which base's
        // IUnknown is meant, as the object has more than one.
        if (pictureBox && (iid == IID_IHostPictureBox || iid == IID_IResizeNotify))
            return static_cast<IHostPictureBox*>(this);
        return nullptr;
    }

    HRESULT invokeMember(int index, std::uint16_t flags, const VARIANT* value, const VARIANT*,
                         VARIANT* result) override
    {
        // The view is null once HostObjects is gone, and the control pointer may then dangle, so
        // this test has to come before any use of it.
        if (!context_->view)
            return E_UNEXPECTED;
        const bool put = value != nullptr;
        if (index <= kHeight) {
            if (!put)
                return returnNumber(result, geometry(GeometryMember(index)));
            // A value that arrives without the plain property-put flag, such as an assignment by
            // reference, is refused.
            if (!(flags & DISPATCH_PROPERTYPUT))
                return DISP_E_MEMBERNOTFOUND;
            const auto units = acceptedTwips(GeometryMember(index), *value);
            if (!units || !setGeometry(GeometryMember(index), *units))
                return E_INVALIDARG;
            return S_OK;
        }
        // Everything after the geometry can be read but not written.
        if (put)
            return DISP_E_MEMBERNOTFOUND;
        if (index == kHeight + 1)
            return returnObject(result, formDispatch(*context_));
        if (index == kHeight + 2)
            return returnString(result, control_->name());
        // The table is shared by all kinds, so the scale members are found by name on a button too
        // and have to be turned away here.
        if (control_->kind() != ControlKind::PictureBox)
            return DISP_E_MEMBERNOTFOUND;
        // The picture box's outer size, as the user scale that the reader made of its
        // ScaleWidth and ScaleHeight takes it.
        return returnScale(result, ScaleMember(index - kHeight - 3), control_->ownScale(),
                           control_->width(), control_->height());
    }

private:
    // The control's geometry in its container's scale, as the classic runtime gives it: twips
    // on a form of twips, the file's own units on any other.
    qint32 geometry(GeometryMember m) const
    {
        // Positions are shifted by the scale's origin, sizes are not. With a factor of 15 and an
        // origin of 10, a left of 1500 twips reads as 1500 / 15 + 10 = 110. Rounding to whole
        // units can lose twips: a width of 1507 reads as 100, and writing 100 back gives 1500.
        const ContainerScale& s = control_->containerScale();
        switch (m) {
        case kLeft:
            return qint32(qRound(control_->left() / s.factorX + s.originX));
        case kTop:
            return qint32(qRound(control_->top() / s.factorY + s.originY));
        case kWidth:
            return qint32(qRound(control_->width() / s.factorX));
        case kHeight:
            return qint32(qRound(control_->height() / s.factorY));
        }
        return 0;
    }
    // False for a value that would leave the form file's range once in twips.
    bool setGeometry(GeometryMember m, qint32 units)
    {
        // The inverse of geometry(): 110 with an origin of 10 and a factor of 15 becomes (110 -
        // 10) * 15 = 1500 twips.
        const ContainerScale& s = control_->containerScale();
        const bool size = m == kWidth || m == kHeight;
        const double factor = (m == kLeft || m == kWidth) ? s.factorX : s.factorY;
        const double origin = size ? 0 : (m == kLeft ? s.originX : s.originY);
        const double twips = std::round((units - origin) * factor);
        // Tested as a double, before the narrowing to qint32 could overflow. Written as a negated
        // range so that a NaN fails it too.
        if (!(twips <= kMaxTwips && twips >= (size ? 0 : -kMaxTwips)))
            return false;
        switch (m) {
        case kLeft:
            control_->setLeft(qint32(twips));
            break;
        case kTop:
            control_->setTop(qint32(twips));
            break;
        case kWidth:
            control_->setWidth(qint32(twips));
            break;
        case kHeight:
            control_->setHeight(qint32(twips));
            break;
        }
        return true;
    }

    std::shared_ptr<HostObjectContext> context_;
    HostControl* control_;
};

// The form's `Controls`: every control of the form, whichever picture box holds it.
class ControlsObject : public LateBoundObject {
public:
    explicit ControlsObject(std::shared_ptr<HostObjectContext> context)
        : LateBoundObject(controlsMembers()), context_(std::move(context))
    {}

protected:
    HRESULT invokeMember(int index, std::uint16_t, const VARIANT* value, const VARIANT* argument,
                         VARIANT* result) override
    {
        if (!context_->view)
            return E_UNEXPECTED;
        if (value)
            return DISP_E_MEMBERNOTFOUND;
        if (index == 1)
            return returnNumber(result, qint32(context_->view->controls().size()));
        if (!argument)
            return DISP_E_BADPARAMCOUNT;
        // Items are looked up by name; a number is answered with a type mismatch, not taken as a
        // position.
        if (argument->vt != VT_BSTR)
            return DISP_E_TYPEMISMATCH;
        const std::u16string_view name = bstrView(argument->bstrVal);
        const std::ptrdiff_t found =
            context_->view->indexOf(QStringView(name.data(), qsizetype(name.size())));
        if (found < 0)
            return DISP_E_MEMBERNOTFOUND;
        // The index comes from the view's controls and is valid here because the constructor added
        // one object per control in the same order.
        return returnObject(result, context_->objects[std::size_t(found)]);
    }

private:
    std::shared_ptr<HostObjectContext> context_;
};

class FormObject : public ResizableObject<IHostForm> {
public:
    explicit FormObject(std::shared_ptr<HostObjectContext> context)
        : ResizableObject(formMembers()), context_(std::move(context))
    {}

protected:
    IUnknown* otherInterface(const IID& iid) override
    {
        if (iid == IID_IHostForm || iid == IID_IResizeNotify)
            return static_cast<IHostForm*>(this);
        return nullptr;
    }

    HRESULT invokeMember(int index, std::uint16_t flags, const VARIANT* value, const VARIANT*,
                         VARIANT* result) override
    {
        FormView* view = context_->view;
        if (!view)
            return E_UNEXPECTED;
        if (index <= kHeight) {
            const auto m = GeometryMember(index);
            if (!value)
                return returnNumber(result, geometry(*view, m, context_->reportedClient));
            if (!(flags & DISPATCH_PROPERTYPUT))
                return DISP_E_MEMBERNOTFOUND;
            const auto twips = acceptedTwips(m, *value);
            if (!twips)
                return E_INVALIDARG;
            switch (m) {
            case kLeft:
                view->setLeft(*twips);
                break;
            case kTop:
                view->setTop(*twips);
                break;
            case kWidth:
                view->setOuterWidth(*twips);
                break;
            case kHeight:
                view->setOuterHeight(*twips);
                break;
            }
            return S_OK;
        }
        if (value)
            return DISP_E_MEMBERNOTFOUND;
        switch (index) {
        case 4:
            return returnString(result, view->name());
        case 5:
            return returnString(result, view->window()->windowTitle());
        case 6:
            return returnObject(result, context_->controls);
        default:
            return returnScale(result, ScaleMember(index - 7), view->formScale(),
                               context_->reportedClient ? context_->reportedClient->width()
                                                        : view->clientWidth(),
                               context_->reportedClient ? context_->reportedClient->height()
                                                        : view->clientHeight());
        }
    }

private:
    // Only the value asked for: a layout pass reads the form's size at every step.
    static qint32 geometry(const FormView& view, GeometryMember m,
                           const std::optional<QSize>& client)
    {
        switch (m) {
        case kLeft:
            return view.left();
        case kTop:
            return view.top();
        case kWidth:
            return client ? client->width() + view.outerWidth() - view.clientWidth()
                          : view.outerWidth();
        case kHeight:
            return client ? client->height() + view.outerHeight() - view.clientHeight()
                          : view.outerHeight();
        }
        return 0;
    }

    std::shared_ptr<HostObjectContext> context_;
};

IDispatch* formDispatch(const HostObjectContext& context)
{
    return context.form;
}

// The context keeps the reference each new object starts with, and the destructor gives it back.
// The objects in turn share ownership of the context, so one that is still held elsewhere can go
// on reading it after HostObjects is gone.
HostObjects::HostObjects(FormView& view) : context_(std::make_shared<HostObjectContext>())
{
    context_->view = &view;
    context_->form = new FormObject(context_);
    context_->controls = new ControlsObject(context_);
    // The passes that a resize starts write each control's geometry as one batch.
    for (const auto& control : view.controls()) {
        auto* object = new ControlObject(context_, control.get());
        context_->objects.push_back(object);
        if (control->kind() == ControlKind::PictureBox) {
            // Holds the object by bare pointer, which is valid because the destructor resets this
            // callback before releasing the object. When it runs inside the form's batch, the
            // widgets wait for that outer batch to end.
            control->onResized = [&view, object] {
                const FormView::Batch batch(view);
                object->notifyResized();
            };
        }
    }
    FormObject* form = context_->form;
    view.onResized = [&view, form] {
        const FormView::Batch batch(view);
        form->notifyResized();
    };
}

// The order matters: callbacks go first so that no resize reaches the objects, then the view
// pointer so that calls made during the teardown fail cleanly, then the subscribers, and the
// references last.
HostObjects::~HostObjects()
{
    FormView* view = context_->view;
    view->onResized = nullptr;
    for (const auto& control : view->controls())
        control->onResized = nullptr;
    context_->view = nullptr;
    // The sinks hold the controls that hold these objects: dropping them breaks the cycle.
    context_->form->detach();
    for (ControlObject* object : std::as_const(context_->objects))
        object->detach();
    // An object a control still holds stays valid (answering E_UNEXPECTED) until released.
    auto objects = std::exchange(context_->objects, {});
    // The context is emptied before the releases, so code that runs during one does not find a
    // pointer to a released object there.
    IDispatch* form = std::exchange(context_->form, nullptr);
    IDispatch* controls = std::exchange(context_->controls, nullptr);
    for (ControlObject* object : std::as_const(objects))
        static_cast<IDispatch*>(object)->Release();
    form->Release();
    controls->Release();
}

// Hands out the context's own reference without counting it: a caller that keeps the pointer has
// to add a reference. The same holds for control().
IDispatch* HostObjects::form() const
{
    return context_->form;
}

IDispatch* HostObjects::control(QStringView name) const
{
    FormView* view = context_->view;
    // An unknown name and a missing view both end as a null pointer.
    const std::ptrdiff_t index = view ? view->indexOf(name) : -1;
    return index < 0 ? nullptr : context_->objects[std::size_t(index)];
}

} // namespace host
