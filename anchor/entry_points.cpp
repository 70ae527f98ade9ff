// The library's only exports.
#include "class_factories.h"
#include "module_path.h"
#include "registration.h"
#include "server_lock.h"

#include "tenbrace/registry.h"

#define TENBRACE_EXPORT extern "C" __attribute__((visibility("default")))

using tenbrace::HRESULT;

TENBRACE_EXPORT HRESULT DllRegisterServer()
{
    return tenbrace::registerServer(tenbrace::registry::registryFilePath(), tenbrace::modulePath());
}

TENBRACE_EXPORT HRESULT DllUnregisterServer()
{
    return tenbrace::unregisterServer(tenbrace::registry::registryFilePath());
}

TENBRACE_EXPORT HRESULT DllGetClassObject(const tenbrace::CLSID& clsid, const tenbrace::IID& iid,
                                          void** out)
{
    return tenbrace::getClassObject(clsid, iid, out);
}

TENBRACE_EXPORT HRESULT DllCanUnloadNow()
{
    return tenbrace::server::canUnload() ? tenbrace::S_OK : tenbrace::S_FALSE;
}
