/*
 * Implements the Anchorel COM control, which keeps its settings as strings and leaves the
 * measuring and moving to AnchorLayout. The typed accessors and the late-bound route through
 * GetIDsOfNames and Invoke meet in getString and letString, which reach a string through its
 * PropertySlot, so both routes store and notify alike. InitNew and Load write m_properties
 * directly and tell the site nothing. The layout reads the same m_properties, and
 * putref_BoundContainer makes it measure the controls listed at that moment, so BoundControls has
 * to be set before the container is handed over.
 */
#include "anchor_control.h"

#include "pictures.h"
#include "type_library.h"

#include "tenbrace/late_bound.h"

#include <algorithm>

namespace tenbrace {

namespace {

// PropertySlot index by dispatch id: BoundControls 0x68030005 is slot 0, BoundLeft
// 0x68030001 slot 4.
constexpr DISPID kFirstStringId = DISPID_BoundControls;

// Folds only A to Z; other characters must match exactly.
bool sameNameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    auto lower = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    // The sizes are compared first because std::equal walks the whole of a and would read past the
    // end of a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

} // namespace

// The layout keeps a reference to m_properties, which is declared ahead of it and so outlives it.
// The cast picks one interface base, since the control reaches IUnknown through several.
AnchorControl::AnchorControl() : m_layout(m_properties, *static_cast<_Anchorel*>(this)) {}

AnchorControl::~AnchorControl() = default;

HRESULT createAnchorControl(IUnknown* outer, const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    auto* control = new AnchorControl;
    // The control starts with one reference and QueryInterface adds one for the caller, so the
    // Release below brings the count back to one. If iid is not supported, that Release drops the
    // only reference and destroys the control.
    const HRESULT hr = control->QueryInterface(iid, out);
    control->Release();
    return hr;
}

HRESULT AnchorControl::QueryInterface(const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    // A request for IUnknown gets the same pointer every time, which COM requires because clients
    // compare it to tell objects apart.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID__Anchorel)
        *out = static_cast<_Anchorel*>(this);
    else if (iid == IID_IControl)
        *out = static_cast<IControl*>(this);
    else if (iid == IID_IPersistPropertyBag)
        *out = static_cast<IPersistPropertyBag*>(this);
    else if (iid == IID_ISpecifyPropertyPages)
        *out = static_cast<ISpecifyPropertyPages*>(this);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// ---- IDispatch ------------------------------------------------------------------------------

HRESULT AnchorControl::GetTypeInfoCount(std::uint32_t* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT AnchorControl::GetTypeInfo(std::uint32_t index, ITypeInfo** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (index != 0)
        return E_INVALIDARG;
    *out = tenbraceTypeInfo(IID__Anchorel);
    return S_OK;
}

HRESULT AnchorControl::GetIDsOfNames(const char16_t* const* names, std::uint32_t count, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    // Gives the ids a defined value before the early returns. Only names[0] can get a real id:
    // with count 2 and "BoundTop" first, ids[0] is filled in and the result is still
    // DISP_E_UNKNOWNNAME.
    for (std::uint32_t i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    if (!names[0])
        return DISP_E_UNKNOWNNAME;
    const std::u16string_view name(names[0]);
    HRESULT hr = DISP_E_UNKNOWNNAME;
    if (sameNameIgnoringAsciiCase(name, u"BoundContainer")) {
        ids[0] = DISPID_BoundContainer;
        hr = S_OK;
    }
    for (std::size_t i = 0; i < kPropertySlots.size(); ++i) {
        if (sameNameIgnoringAsciiCase(name, kPropertySlots[i].name)) {
            // The inverse of slotOf: slot 3, BoundRight, gets 0x68030002.
            ids[0] = kFirstStringId - static_cast<DISPID>(i);
            hr = S_OK;
        }
    }
    // Parameter names are not looked up.
    return (hr == S_OK && count > 1) ? DISP_E_UNKNOWNNAME : hr;
}

const PropertySlot* AnchorControl::slotOf(DISPID id) const
{
    // Ids fall as slots rise: 0x68030003 gives index 2, BoundBottom, while 0x68030006 gives -1 and
    // has no slot.
    const DISPID index = kFirstStringId - id;
    if (index < 0 || index >= static_cast<DISPID>(kPropertySlots.size()))
        return nullptr;
    return &kPropertySlots[static_cast<std::size_t>(index)];
}

HRESULT AnchorControl::Invoke(DISPID id, std::uint16_t flags, DISPPARAMS* params, VARIANT* result)
{
    const std::uint32_t argCount = params ? params->argCount : 0;
    if (argCount > 0 && !params->args)
        return E_INVALIDARG;
    if (id == DISPID_BoundContainer) {
        // The container can only be set by reference; a get or a plain put is answered as if the
        // member did not exist.
        if (!(flags & DISPATCH_PROPERTYPUTREF))
            return DISP_E_MEMBERNOTFOUND;
        if (argCount != 1)
            return DISP_E_BADPARAMCOUNT;
        const VARIANT& arg = params->args[0];
        // Stays null for VT_EMPTY and VT_NULL, which unbinds the layout instead of counting as a
        // type mismatch.
        IDispatch* object = nullptr;
        if (arg.vt == VT_DISPATCH || arg.vt == (VT_DISPATCH | VT_BYREF)) {
            object = variantDispatch(arg);
        } else if (arg.vt != VT_EMPTY && arg.vt != VT_NULL) {
            return DISP_E_TYPEMISMATCH;
        }
        return putref_BoundContainer(&object);
    }
    const PropertySlot* slot = slotOf(id);
    if (!slot)
        return DISP_E_MEMBERNOTFOUND;
    // Tested before the put, so a call that carries both flags reads.
    if (flags & DISPATCH_PROPERTYGET) {
        if (argCount != 0)
            return DISP_E_BADPARAMCOUNT;
        if (!result)
            return S_OK;
        BSTR value = nullptr;
        const HRESULT hr = getString(*slot, &value);
        if (FAILED(hr))
            return hr;
        // The string is fetched before the old content is cleared, so a failed read leaves result
        // untouched. From here result owns the string.
        VariantClear(result);
        result->vt = VT_BSTR;
        result->bstrVal = value;
        return S_OK;
    }
    if (flags & DISPATCH_PROPERTYPUT) {
        if (argCount != 1)
            return DISP_E_BADPARAMCOUNT;
        const VARIANT& arg = params->args[0];
        // Nothing is converted: a number or a by-reference string is refused.
        if (arg.vt != VT_BSTR)
            return DISP_E_TYPEMISMATCH;
        return letString(*slot, bstrView(arg.bstrVal));
    }
    return DISP_E_MEMBERNOTFOUND;
}

// ---- _Anchorel ------------------------------------------------------------------------------

HRESULT AnchorControl::getString(const PropertySlot& slot, BSTR* value) const
{
    if (!value)
        return E_POINTER;
    const std::u16string& text = m_properties.*slot.member;
    *value = SysAllocString(text);
    return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT AnchorControl::letString(const PropertySlot& slot, std::u16string_view value)
{
    // Stored before the site is told, so a site that reads the property back during the
    // notification sees the new text. A failure from the site is returned but does not undo the
    // change.
    m_properties.*slot.member = std::u16string(value);
    if (!m_site)
        return S_OK;
    // Held for the call: the site may drop this control while it handles the notification.
    const ComPtr<IControlSite> site = m_site;
    const HRESULT hr = site->OnPropertyChanged(slot.name);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT AnchorControl::get_BoundControls(BSTR* value)
{
    // The accessors use fixed indexes into kPropertySlots, and the dispatch ids are derived from
    // the same order, so reordering that table would redirect both.
    return getString(kPropertySlots[0], value);
}
HRESULT AnchorControl::put_BoundControls(BSTR value)
{
    return letString(kPropertySlots[0], bstrView(value));
}
HRESULT AnchorControl::get_BoundTop(BSTR* value)
{
    return getString(kPropertySlots[1], value);
}
HRESULT AnchorControl::put_BoundTop(BSTR value)
{
    return letString(kPropertySlots[1], bstrView(value));
}
HRESULT AnchorControl::get_BoundBottom(BSTR* value)
{
    return getString(kPropertySlots[2], value);
}
HRESULT AnchorControl::put_BoundBottom(BSTR value)
{
    return letString(kPropertySlots[2], bstrView(value));
}
HRESULT AnchorControl::get_BoundRight(BSTR* value)
{
    return getString(kPropertySlots[3], value);
}
HRESULT AnchorControl::put_BoundRight(BSTR value)
{
    return letString(kPropertySlots[3], bstrView(value));
}
HRESULT AnchorControl::get_BoundLeft(BSTR* value)
{
    return getString(kPropertySlots[4], value);
}
HRESULT AnchorControl::put_BoundLeft(BSTR value)
{
    return letString(kPropertySlots[4], bstrView(value));
}

HRESULT AnchorControl::putref_BoundContainer(IDispatch** obj)
{
    if (!obj)
        return E_POINTER;
    // Held for the call: capture makes host calls that may release the caller's reference.
    const ComPtr<AnchorControl> self(this);
    return m_layout.setContainer(*obj);
}

// ---- IControl -------------------------------------------------------------------------------

HRESULT AnchorControl::SetSite(IControlSite* site)
{
    // With a null site, letString stores without notifying and OnExtentChanged does nothing.
    m_site = site;
    return S_OK;
}

HRESULT AnchorControl::OnExtentChanged(std::int32_t widthTwips, std::int32_t heightTwips)
{
    // A host may report the sizes set below through this same method; the call that reports 480 by
    // 480 ends the exchange.
    if (!m_site || (widthTwips == kFaceTwips && heightTwips == kFaceTwips))
        return S_OK;
    const ComPtr<IControlSite> site = m_site;
    const HRESULT hr = site->SetWidth(kFaceTwips);
    if (FAILED(hr))
        return hr;
    return site->SetHeight(kFaceTwips);
}

// The caller gets a pointer into the picture's own storage, not a copy, and must not free it.
HRESULT AnchorControl::GetPicture(PictureKind kind, const std::uint8_t** bytes, std::uint32_t* size)
{
    if (!bytes || !size)
        return E_POINTER;
    const std::vector<std::uint8_t>* picture = nullptr;
    if (kind == PICTURE_FACE)
        picture = &facePicture();
    else if (kind == PICTURE_TOOLBOX)
        picture = &toolboxPicture();
    else
        return E_INVALIDARG;
    *bytes = picture->data();
    *size = static_cast<std::uint32_t>(picture->size());
    return S_OK;
}

// ---- IPersistPropertyBag --------------------------------------------------------------------

HRESULT AnchorControl::InitNew()
{
    // Captured distances in the layout stay; only the strings go back to their defaults.
    m_properties = AnchorProperties{};
    return S_OK;
}

HRESULT AnchorControl::Load(IPropertyBag* bag)
{
    if (!bag)
        return E_POINTER;
    // A failing bag ends the load there; the properties read so far keep their new values.
    for (const PropertySlot& slot : kPropertySlots) {
        // Save hands the bag the same default, so an entry the bag left out as unchanged can be
        // read back here.
        const Variant defaultValue{std::u16string_view(slot.defaultValue)};
        Variant value;
        HRESULT hr = bag->Read(slot.name, defaultValue.get(), value.put());
        if (FAILED(hr))
            return hr;
        const std::optional<std::u16string> text = variantString(*value.get());
        if (!text)
            return DISP_E_TYPEMISMATCH;
        m_properties.*slot.member = *text;
    }
    return S_OK;
}

HRESULT AnchorControl::Save(IPropertyBag* bag)
{
    if (!bag)
        return E_POINTER;
    for (const PropertySlot& slot : kPropertySlots) {
        const Variant defaultValue{std::u16string_view(slot.defaultValue)};
        const Variant value{std::u16string_view(m_properties.*slot.member)};
        const HRESULT hr = bag->Write(slot.name, value.get(), defaultValue.get());
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// ---- ISpecifyPropertyPages ------------------------------------------------------------------

HRESULT AnchorControl::GetPages(GUID* pages, std::uint32_t capacity, std::uint32_t* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    // The count is already set, so a caller can pass capacity 0 and null pages to learn how much
    // room is needed.
    if (capacity >= 1) {
        if (!pages)
            return E_POINTER;
        pages[0] = CLSID_BoundControls;
    }
    return S_OK;
}

} // namespace tenbrace
