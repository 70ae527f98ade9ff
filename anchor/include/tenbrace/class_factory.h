// Class factories and the four entry points of a self-registering in-process library.
#pragma once

#include "tenbrace/com.h"

namespace tenbrace {

struct IClassFactory : IUnknown {
    // Creates a new object and hands out its interface `iid` in *out (AddRef'ed).
    // `outer` must be null (aggregation is not supported): CLASS_E_NOAGGREGATION.
    // Null `out`: E_POINTER. Unknown interface: E_NOINTERFACE and *out = nullptr.
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
    // Non-zero `lock` keeps the library loaded (DllCanUnloadNow answers S_FALSE) until a
    // matching call with zero `lock`.
    virtual HRESULT LockServer(std::int32_t lock) = 0;
};

inline constexpr IID IID_IClassFactory = guidOf("{6B1E0005-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// The entry points, found by name in the loaded library (C linkage, no name mangling).
//
// DllGetClassObject: the factory of class `clsid` as interface `iid` in *out (AddRef'ed).
//   Unknown class: CLASS_E_CLASSNOTAVAILABLE with *out = nullptr; null `out`: E_POINTER.
// DllCanUnloadNow: S_OK when no object of the library and no LockServer lock is alive, else
//   S_FALSE.
// DllRegisterServer / DllUnregisterServer: write / remove the library's registry entries;
//   S_OK or a failure code (the registry is then left as it was).
extern "C" {
using DllGetClassObjectFn = HRESULT (*)(const CLSID& clsid, const IID& iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
}

inline constexpr const char* kDllGetClassObject = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNow = "DllCanUnloadNow";
inline constexpr const char* kDllRegisterServer = "DllRegisterServer";
inline constexpr const char* kDllUnregisterServer = "DllUnregisterServer";

} // namespace tenbrace
