#include "class_factories.h"

#include "anchor_control.h"
#include "bound_controls_property_page.h"
#include "server_lock.h"

#include "tenbrace/tenbrace_ids.h"

namespace tenbrace {

namespace {

using CreateFunction = HRESULT (*)(IUnknown* outer, const IID& iid, void** out);

// A factory is fixed data of the library: by the usual rules only LockServer, not a reference
// to the factory, keeps the library loaded.
class ClassFactory final : public IClassFactory {
public:
    explicit constexpr ClassFactory(CreateFunction create) : m_create(create) {}

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override
    {
        return m_create(outer, iid, out);
    }

    HRESULT LockServer(std::int32_t lock) override
    {
        if (lock)
            server::lock();
        else
            server::unlock();
        return S_OK;
    }

private:
    CreateFunction m_create;
};

ClassFactory g_anchorelFactory(&createAnchorControl);
ClassFactory g_boundControlsFactory(&createBoundControlsPage);

} // namespace

HRESULT getClassObject(const CLSID& clsid, const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    ClassFactory* factory = nullptr;
    if (clsid == CLSID_Anchorel)
        factory = &g_anchorelFactory;
    else if (clsid == CLSID_BoundControls)
        factory = &g_boundControlsFactory;
    else
        return CLASS_E_CLASSNOTAVAILABLE;
    return factory->QueryInterface(iid, out);
}

} // namespace tenbrace
