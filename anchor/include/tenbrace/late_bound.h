// Calling members of an IDispatch object by name: the name is looked up afresh on every call,
// which is what late binding means for the callers here (the layout relies on it).
#pragma once

#include "tenbrace/dispatch.h"

#include <string>
#include <string_view>

namespace tenbrace {

// Dispatch id of `name` on `object`; a failure code when the object is null or has no member
// of that name.
inline HRESULT dispatchIdOf(IDispatch* object, std::u16string_view name, DISPID* id)
{
    if (!object)
        return E_POINTER;
    const std::u16string zeroTerminated(name);
    const char16_t* names[] = {zeroTerminated.c_str()};
    return object->GetIDsOfNames(names, 1, id);
}

// Reads property `name` into *result (cleared first). Any failure of the lookup or the call
// is returned and leaves *result VT_EMPTY.
inline HRESULT getProperty(IDispatch* object, std::u16string_view name, VARIANT* result)
{
    VariantClear(result);
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispatchIdOf(object, name, &id);
    if (FAILED(hr))
        return hr;
    DISPPARAMS none;
    return object->Invoke(id, DISPATCH_PROPERTYGET, &none, result);
}

// Reads property `name` with one argument, e.g. `Controls.Item(name)`. Callers pass it as a
// get, which a collection's `Item` accepts as well as a method call.
inline HRESULT getIndexedProperty(IDispatch* object, std::u16string_view name,
                                  const VARIANT& argument, VARIANT* result)
{
    VariantClear(result);
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispatchIdOf(object, name, &id);
    if (FAILED(hr))
        return hr;
    VARIANT arg;
    VariantCopy(&arg, &argument);
    DISPPARAMS params;
    params.args = &arg;
    params.argCount = 1;
    hr = object->Invoke(id, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &params, result);
    VariantClear(&arg);
    return hr;
}

// Writes property `name` (a put, or with `flags` DISPATCH_PROPERTYPUTREF a set by reference).
inline HRESULT putProperty(IDispatch* object, std::u16string_view name, const VARIANT& value,
                           std::uint16_t flags = DISPATCH_PROPERTYPUT)
{
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispatchIdOf(object, name, &id);
    if (FAILED(hr))
        return hr;
    VARIANT arg;
    VariantCopy(&arg, &value);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    params.args = &arg;
    params.argCount = 1;
    params.namedArgs = &named;
    params.namedArgCount = 1;
    hr = object->Invoke(id, flags, &params, nullptr);
    VariantClear(&arg);
    return hr;
}

} // namespace tenbrace
