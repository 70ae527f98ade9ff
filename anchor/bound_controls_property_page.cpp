#include "bound_controls_property_page.h"

#include "bound_controls_form.h"
#include "type_library.h"

#include "tenbrace/tenbrace_ids.h"

namespace tenbrace {

HRESULT createBoundControlsPage(IUnknown* outer, const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    auto* page = new BoundControlsPropertyPage;
    const HRESULT hr = page->QueryInterface(iid, out);
    page->Release();
    return hr;
}

BoundControlsForm* BoundControlsPropertyPage::form() const
{
    return m_form.data();
}

BoundControlsPropertyPage::~BoundControlsPropertyPage()
{
    delete m_form.data();
}

HRESULT BoundControlsPropertyPage::QueryInterface(const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IPropertyPage)
        *out = static_cast<IPropertyPage*>(this);
    else if (iid == IID_IDispatch || iid == IID__BoundControls)
        *out = static_cast<IDispatch*>(this);
    else if (iid == IID_IDesignPage)
        *out = static_cast<IDesignPage*>(this);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

HRESULT BoundControlsPropertyPage::SetPageSite(IPropertyPageSite* site)
{
    m_site = site;
    if (m_form)
        m_form->page().setSite(site);
    return S_OK;
}

HRESULT BoundControlsPropertyPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    info->title = SysAllocString(kPageCaption);
    info->widthTwips = kPageWidthTwips;
    info->heightTwips = kPageHeightTwips;
    return S_OK;
}

HRESULT BoundControlsPropertyPage::Activate(void* parentWidget)
{
    if (!parentWidget)
        return E_POINTER;
    if (m_form)
        return E_UNEXPECTED;
    m_form = new BoundControlsForm(static_cast<QWidget*>(parentWidget));
    m_form->page().setSite(m_site.get());
    m_form->page().setSelection(m_selection);
    m_form->show();
    if (!m_selection.empty())
        m_form->page().selectionLoad();
    return S_OK;
}

HRESULT BoundControlsPropertyPage::Deactivate()
{
    if (!m_form)
        return S_FALSE;
    delete m_form.data();
    return S_OK;
}

HRESULT BoundControlsPropertyPage::SetObjects(std::uint32_t count, IUnknown* const* objects)
{
    if (count > 0 && !objects)
        return E_POINTER;
    std::vector<ComPtr<IDispatch>> selection;
    for (std::uint32_t i = 0; i < count; ++i) {
        ComPtr<IDispatch> object;
        if (objects[i])
            objects[i]->QueryInterface(IID_IDispatch, object.putVoid());
        selection.push_back(object);
    }
    m_selection = std::move(selection);
    if (m_form) {
        m_form->page().setSelection(m_selection);
        m_form->page().selectionLoad();
    }
    return S_OK;
}

HRESULT BoundControlsPropertyPage::Apply()
{
    if (!m_form)
        return E_UNEXPECTED;
    return m_form->page().apply();
}

HRESULT BoundControlsPropertyPage::PickControl(const char16_t* name)
{
    if (!name)
        return E_POINTER;
    if (!m_form)
        return E_UNEXPECTED;
    m_form->page().pickControl(QString::fromUtf16(name));
    return S_OK;
}

HRESULT BoundControlsPropertyPage::GetApplyRefusal(BSTR* why)
{
    if (!why)
        return E_POINTER;
    const std::u16string text = m_form ? m_form->page().applyRefusal().toStdU16String() : u"";
    *why = SysAllocString(text);
    return *why ? S_OK : E_OUTOFMEMORY;
}

HRESULT BoundControlsPropertyPage::GetTypeInfoCount(std::uint32_t* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT BoundControlsPropertyPage::GetTypeInfo(std::uint32_t index, ITypeInfo** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (index != 0)
        return E_INVALIDARG;
    *out = tenbraceTypeInfo(IID__BoundControls);
    return S_OK;
}

HRESULT BoundControlsPropertyPage::GetIDsOfNames(const char16_t* const* names, std::uint32_t count,
                                                 DISPID* ids)
{
    if (!names || !ids)
        return E_INVALIDARG;
    for (std::uint32_t i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT BoundControlsPropertyPage::Invoke(DISPID, std::uint16_t, DISPPARAMS*, VARIANT*)
{
    return DISP_E_MEMBERNOTFOUND;
}

} // namespace tenbrace
