// Anchorel: the control that keeps named controls of a form anchored to the right and bottom
// edges of their container. Its state is five strings (anchor_properties.h); handing it a
// container through BoundContainer starts the layout (anchor_layout.h).
#pragma once

#include "anchor_layout.h"
#include "anchor_properties.h"
#include "ref_counted.h"

#include "tenbrace/anchorel.h"
#include "tenbrace/control_site.h"

namespace tenbrace {

// The control's face is kept at this size, in twips, whatever size the host gives it.
inline constexpr std::int32_t kFaceTwips = 480;

class AnchorControl final : public _Anchorel,
                            public IControl,
                            public IPersistPropertyBag,
                            public ISpecifyPropertyPages,
                            private RefCounted {
public:
    // A new control with the default properties and one reference for the caller.
    AnchorControl();

    const AnchorProperties& properties() const { return m_properties; }
    const AnchorLayout& layout() const { return m_layout; }

    // IUnknown
    HRESULT QueryInterface(const IID& iid, void** out) override;
    std::uint32_t AddRef() override { return addRef(); }
    std::uint32_t Release() override { return release(); }

    // IDispatch
    HRESULT GetTypeInfoCount(std::uint32_t* count) override;
    HRESULT GetTypeInfo(std::uint32_t index, ITypeInfo** out) override;
    HRESULT GetIDsOfNames(const char16_t* const* names, std::uint32_t count, DISPID* ids) override;
    HRESULT Invoke(DISPID id, std::uint16_t flags, DISPPARAMS* params, VARIANT* result) override;

    // _Anchorel
    HRESULT get_BoundControls(BSTR* value) override;
    HRESULT put_BoundControls(BSTR value) override;
    HRESULT get_BoundTop(BSTR* value) override;
    HRESULT put_BoundTop(BSTR value) override;
    HRESULT get_BoundBottom(BSTR* value) override;
    HRESULT put_BoundBottom(BSTR value) override;
    HRESULT get_BoundRight(BSTR* value) override;
    HRESULT put_BoundRight(BSTR value) override;
    HRESULT get_BoundLeft(BSTR* value) override;
    HRESULT put_BoundLeft(BSTR value) override;
    HRESULT putref_BoundContainer(IDispatch** obj) override;

    // IControl
    HRESULT SetSite(IControlSite* site) override;
    HRESULT OnExtentChanged(std::int32_t widthTwips, std::int32_t heightTwips) override;
    HRESULT GetPicture(PictureKind kind, const std::uint8_t** bytes, std::uint32_t* size) override;

    // IPersistPropertyBag
    HRESULT InitNew() override;
    HRESULT Load(IPropertyBag* bag) override;
    HRESULT Save(IPropertyBag* bag) override;

    // ISpecifyPropertyPages
    HRESULT GetPages(GUID* pages, std::uint32_t capacity, std::uint32_t* count) override;

private:
    ~AnchorControl() override;

    const PropertySlot* slotOf(DISPID id) const;
    HRESULT getString(const PropertySlot& slot, BSTR* value) const;
    HRESULT letString(const PropertySlot& slot, std::u16string_view value);

    AnchorProperties m_properties;
    AnchorLayout m_layout;
    ComPtr<IControlSite> m_site;
};

// The class factory's work: a new control as interface `iid`.
HRESULT createAnchorControl(IUnknown* outer, const IID& iid, void** out);

} // namespace tenbrace
