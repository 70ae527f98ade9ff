// The BoundControls page as the frame sees it: the page object the class factory hands out.
#pragma once

#include "ref_counted.h"

#include "tenbrace/design_page.h"
#include "tenbrace/dispatch.h"
#include "tenbrace/property_page.h"

#include <QPointer>

#include <vector>

namespace tenbrace {

class BoundControlsForm;

class BoundControlsPropertyPage final : public IPropertyPage,
                                        public IDispatch,
                                        public IDesignPage,
                                        private RefCounted {
public:
    BoundControlsPropertyPage() = default;

    BoundControlsForm* form() const;

    HRESULT QueryInterface(const IID& iid, void** out) override;
    std::uint32_t AddRef() override { return addRef(); }
    std::uint32_t Release() override { return release(); }

    // IPropertyPage
    HRESULT SetPageSite(IPropertyPageSite* site) override;
    HRESULT GetPageInfo(PROPPAGEINFO* info) override;
    HRESULT Activate(void* parentWidget) override;
    HRESULT Deactivate() override;
    HRESULT SetObjects(std::uint32_t count, IUnknown* const* objects) override;
    HRESULT Apply() override;

    // IDesignPage
    HRESULT PickControl(const char16_t* name) override;
    HRESULT GetApplyRefusal(BSTR* why) override;

    // IDispatch of `_BoundControls`, which has no members.
    HRESULT GetTypeInfoCount(std::uint32_t* count) override;
    HRESULT GetTypeInfo(std::uint32_t index, ITypeInfo** out) override;
    HRESULT GetIDsOfNames(const char16_t* const* names, std::uint32_t count, DISPID* ids) override;
    HRESULT Invoke(DISPID id, std::uint16_t flags, DISPPARAMS* params, VARIANT* result) override;

private:
    ~BoundControlsPropertyPage() override;

    ComPtr<IPropertyPageSite> m_site;
    std::vector<ComPtr<IDispatch>> m_selection;
    QPointer<BoundControlsForm> m_form;
};

HRESULT createBoundControlsPage(IUnknown* outer, const IID& iid, void** out);

} // namespace tenbrace
