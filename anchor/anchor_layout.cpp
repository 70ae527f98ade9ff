#include "anchor_layout.h"

#include "ref_counted.h"

#include "tenbrace/late_bound.h"

#include <algorithm>
#include <cstring>

namespace tenbrace {

// The container holds this sink, not the control, so a container that outlives its control
// only reaches a forwarder whose layout is gone.
class ResizeForwarder final : public IResizeSink, private RefCounted {
public:
    ResizeForwarder(AnchorLayout* layout, IUnknown* owner) : m_layout(layout), m_owner(owner) {}
    void detach()
    {
        m_layout = nullptr;
        m_owner = nullptr;
    }

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IResizeSink) {
            *out = static_cast<IResizeSink*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return addRef(); }
    std::uint32_t Release() override { return release(); }

    HRESULT OnResize() override
    {
        if (!m_layout)
            return S_OK;
        // The pass calls the host, which may drop its last reference to the control from
        // within one of those calls (say while a bound control resizes); the control, and with
        // it the layout, must outlive the pass. It may then go when the pass is over.
        const ComPtr<IUnknown> keepOwner(m_owner);
        m_layout->arrange();
        return S_OK;
    }

private:
    AnchorLayout* m_layout;
    IUnknown* m_owner; // not held between passes: the control owns the layout that owns this
};

AnchorLayout::AnchorLayout(const AnchorProperties& properties, IUnknown& owner)
    : m_properties(properties),
      m_sink(ComPtr<ResizeForwarder>::adopt(new ResizeForwarder(this, &owner)))
{}

AnchorLayout::~AnchorLayout()
{
    // Detached first: a resize the host raises while it unadvises must not start a pass, whose
    // hold on the control would revive a control that is being destroyed.
    m_sink->detach();
    unsubscribe(m_FRM);
    unsubscribe(m_PBX);
}

void AnchorLayout::unsubscribe(Subscription& subscription)
{
    if (subscription.notify) {
        // The subscription is cleared before the call so that a resize raised while the host
        // unadvises finds it gone.
        const ComPtr<IResizeNotify> notify = subscription.notify;
        const std::uint32_t cookie = subscription.cookie;
        subscription = Subscription{};
        notify->Unadvise(cookie);
    }
}

HRESULT AnchorLayout::subscribe(Subscription& subscription, IResizeNotify* notify)
{
    std::uint32_t cookie = 0;
    const HRESULT hr = notify->Advise(m_sink.get(), &cookie);
    if (FAILED(hr))
        return hr;
    subscription.notify = notify;
    subscription.cookie = cookie;
    return S_OK;
}

HRESULT AnchorLayout::setContainer(IDispatch* container)
{
    unsubscribe(m_FRM);
    unsubscribe(m_PBX);
    if (!container)
        return S_OK;
    ComPtr<IHostForm> form;
    ComPtr<IHostPictureBox> pictureBox;
    container->QueryInterface(IID_IHostForm, form.putVoid());
    if (!form)
        container->QueryInterface(IID_IHostPictureBox, pictureBox.putVoid());
    if (!form && !pictureBox)
        return S_OK;

    ComPtr<IDispatch> controlsOwner;
    if (form) {
        const HRESULT hr = subscribe(m_FRM, form.get());
        if (FAILED(hr))
            return hr;
        controlsOwner = container;
    } else {
        HRESULT hr = subscribe(m_PBX, pictureBox.get());
        if (FAILED(hr))
            return hr;
        Variant parent;
        hr = getProperty(container, kMemberParent, parent.put());
        if (FAILED(hr))
            return hr;
        controlsOwner = variantDispatch(*parent.get());
        if (!controlsOwner)
            return DISP_E_TYPEMISMATCH;
    }
    m_ControlsOwner = controlsOwner;
    m_Container = container;
    capture();
    return S_OK;
}

namespace {

// The number `member` of `object`; nullopt when it cannot be read or is no number. Container
// and control reads share this one path.
std::optional<double> numberOf(IDispatch* object, const char16_t* member)
{
    Variant value;
    if (FAILED(getProperty(object, member, value.put())))
        return std::nullopt;
    return variantNumber(*value.get());
}

// `Controls.Item(key)` of `owner`, where `key` holds the control's name.
ComPtr<IDispatch> lookUpControl(IDispatch* owner, const VARIANT& key)
{
    if (!owner)
        return {};
    Variant controls;
    if (FAILED(getProperty(owner, kMemberControls, controls.put())))
        return {};
    Variant control;
    if (FAILED(
            getIndexedProperty(variantDispatch(*controls.get()), kMemberItem, key, control.put())))
        return {};
    VARIANT& found = *control.get();
    if (found.vt == VT_DISPATCH) {
        // Takes over the reference the host returned instead of adding one and dropping that.
        found.vt = VT_EMPTY;
        return ComPtr<IDispatch>::adopt(found.pdispVal);
    }
    return ComPtr<IDispatch>(variantDispatch(found));
}

// The `Controls.Item` key of one entry after another, written into one string that holds the
// whole list: a pass lends every name to the host without allocating one per entry. The host
// only reads a key during the call it is given to, so rewriting it for the next entry is safe.
class EntryKey {
public:
    explicit EntryKey(std::size_t capacity)
    {
        *m_buffer.put() = SysAllocStringLen(nullptr, static_cast<std::uint32_t>(capacity));
        m_key.vt = VT_BSTR;
        m_key.bstrVal = m_buffer.get();
    }
    EntryKey(const EntryKey&) = delete;
    EntryKey& operator=(const EntryKey&) = delete;

    // `entry` must be no longer than the capacity. Null when the buffer could not be had.
    const VARIANT* set(std::u16string_view entry)
    {
        BSTR chars = m_buffer.get();
        if (!chars)
            return nullptr;
        const auto bytes = static_cast<std::uint32_t>(entry.size() * sizeof(char16_t));
        std::memcpy(reinterpret_cast<unsigned char*>(chars) - sizeof bytes, &bytes, sizeof bytes);
        std::copy(entry.begin(), entry.end(), chars);
        chars[entry.size()] = u'\0';
        return &m_key;
    }

private:
    BString m_buffer;
    // Borrows m_buffer's string: never cleared, so it never frees it.
    VARIANT m_key;
};

} // namespace

// Each host call works on its own reference to the object it calls: a host that re-enters
// BoundContainer from within the call replaces the layout's references, which must not free
// the object the call is running on.
std::optional<double> AnchorLayout::containerValue(const char16_t* member) const
{
    const ComPtr<IDispatch> container = m_Container;
    if (!container)
        return std::nullopt;
    return numberOf(container.get(), member);
}

AnchorLayout::ExtentMembers AnchorLayout::extentMembers() const
{
    // A container in twips, or one that does not say, gives its outer size as it always has;
    // any other gives its controls' geometry in its own units, which only its client size
    // shares. Either way only differences of the size enter the layout, so the outer frame
    // that one includes and the other leaves out cancels.
    const std::optional<double> mode = containerValue(kMemberScaleMode);
    if (!mode || *mode == 1)
        return {kMemberWidth, kMemberHeight};
    return {kMemberScaleWidth, kMemberScaleHeight};
}

std::optional<double> AnchorLayout::controlValue(const VARIANT& name, const char16_t* member) const
{
    const ComPtr<IDispatch> owner = m_ControlsOwner;
    const ComPtr<IDispatch> control = lookUpControl(owner.get(), name);
    if (!control)
        return std::nullopt;
    return numberOf(control.get(), member);
}

bool AnchorLayout::putControlValue(const VARIANT& name, const char16_t* member,
                                   const VARIANT& value) const
{
    const ComPtr<IDispatch> owner = m_ControlsOwner;
    const ComPtr<IDispatch> control = lookUpControl(owner.get(), name);
    return control && SUCCEEDED(putProperty(control.get(), member, value));
}

void AnchorLayout::capture()
{
    // A value that cannot be read or does not fit leaves its element as it was.
    auto store = [](std::vector<std::int16_t>& array, int n, std::optional<double> value) {
        array.resize(static_cast<std::size_t>(n));
        if (!value)
            return;
        if (const std::optional<std::int16_t> v = toInt16(*value))
            array[static_cast<std::size_t>(n) - 1] = *v;
    };
    auto difference = [](std::optional<double> a, std::optional<double> b,
                         std::optional<double> c) -> std::optional<double> {
        if (!a || !b || !c)
            return std::nullopt;
        return *a - *b - *c;
    };
    const std::u16string list = m_properties.boundControls;
    const ExtentMembers extent = extentMembers();
    EntryKey key(list.size());
    forEachListEntry(list, [&](int n, std::u16string_view entry) {
        const VARIANT* keyed = key.set(entry);
        if (!keyed)
            return;
        const VARIANT& name = *keyed;
        store(m_StartTop, n, controlValue(name, kMemberTop));
        store(m_StartLeft, n, controlValue(name, kMemberLeft));
        {
            const std::optional<double> h = containerValue(extent.height);
            const std::optional<double> top = h ? controlValue(name, kMemberTop) : std::nullopt;
            const std::optional<double> height =
                top ? controlValue(name, kMemberHeight) : std::nullopt;
            store(m_BottomGap, n, difference(h, top, height));
        }
        {
            const std::optional<double> w = containerValue(extent.width);
            const std::optional<double> left = w ? controlValue(name, kMemberLeft) : std::nullopt;
            const std::optional<double> width =
                left ? controlValue(name, kMemberWidth) : std::nullopt;
            store(m_RightGap, n, difference(w, left, width));
        }
    });
}

void AnchorLayout::arrange()
{
    if (!bound())
        return;
    // The host may re-enter BoundContainer or the properties from any call of the pass: the
    // pass walks the list as it was when it began.
    const std::u16string list = m_properties.boundControls;
    const ExtentMembers extent = extentMembers();
    // Made per pass, not kept in the layout: a pass the host starts from within this one
    // writes keys of its own.
    EntryKey key(list.size());
    forEachListEntry(list, [&](int n, std::u16string_view entry) {
        // Every step still looks the control up by this name; only the key is written once.
        const VARIANT* keyed = key.set(entry);
        if (!keyed)
            return;
        const VARIANT& name = *keyed;
        arrangeAxis(name, n, true, extent);
        arrangeAxis(name, n, false, extent);
    });
}

void AnchorLayout::arrangeAxis(const VARIANT& name, int n, bool horizontal,
                               const ExtentMembers& container)
{
    // Everything the step takes from the control's own state is copied before its first host
    // call: a host that re-enters BoundContainer from a getter recaptures, which cuts the
    // arrays to one element and rebuilds them from the new list.
    if (!flagSet(horizontal ? m_properties.boundRight : m_properties.boundBottom, n))
        return;
    const bool stretch = flagSet(horizontal ? m_properties.boundLeft : m_properties.boundTop, n);
    const std::vector<std::int16_t>& starts = horizontal ? m_StartLeft : m_StartTop;
    const std::vector<std::int16_t>& gaps = horizontal ? m_RightGap : m_BottomGap;
    const std::size_t k = static_cast<std::size_t>(n) - 1;
    if (k >= starts.size() || k >= gaps.size())
        return;
    const std::int16_t start = starts[k];
    const std::int16_t gap = gaps[k];
    const char16_t* extentName = horizontal ? kMemberWidth : kMemberHeight;
    const char16_t* positionName = horizontal ? kMemberLeft : kMemberTop;

    const std::optional<double> extent =
        containerValue(horizontal ? container.width : container.height);
    if (!extent)
        return;
    if (stretch) {
        // Stretch. A size that cannot be computed leaves the control as it is rather than
        // giving it another control's size.
        const std::optional<std::int16_t> size = toInt16(*extent - start - gap);
        if (!size)
            return;
        putControlValue(name, extentName, *Variant::i2(*size < 0 ? 0 : *size).get());
        return;
    }
    // Follow the far edge: the position is assigned as computed, negative values included.
    const std::optional<double> current = controlValue(name, extentName);
    if (!current)
        return;
    putControlValue(name, positionName, *Variant(*extent - gap - *current).get());
}

} // namespace tenbrace
