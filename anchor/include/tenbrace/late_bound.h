// Calling members of an IDispatch object by name: the name is looked up afresh on every call,
// which is what late binding means for the callers here (the layout relies on it).
#pragma once

#include "tenbrace/dispatch.h"

#include <string>
#include <string_view>

namespace tenbrace {

// A member name as GetIDsOfNames takes it: 0-terminated. Literals and std::u16string already
// are and pass as they are, which is what a layout pass does on every step; any other view is
// copied.
class MemberName {
public:
    MemberName(const char16_t* zeroTerminated) : m_name(zeroTerminated) {}
    MemberName(const std::u16string& name) : m_name(name.c_str()) {}
    MemberName(std::u16string_view name) : m_copy(name), m_name(m_copy.c_str()) {}
    MemberName(const MemberName&) = delete;
    MemberName& operator=(const MemberName&) = delete;

    const char16_t* c_str() const { return m_name; }

private:
    std::u16string m_copy;
    const char16_t* m_name;
};

// Dispatch id of `name` on `object`; a failure code when the object is null or has no member
// of that name.
inline HRESULT dispatchIdOf(IDispatch* object, const MemberName& name, DISPID* id)
{
    if (!object)
        return E_POINTER;
    const char16_t* names[] = {name.c_str()};
    return object->GetIDsOfNames(names, 1, id);
}

// Reads property `name` into *result (cleared first). Any failure of the lookup or the call
// is returned and leaves *result VT_EMPTY.
inline HRESULT getProperty(IDispatch* object, const MemberName& name, VARIANT* result)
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
inline HRESULT getIndexedProperty(IDispatch* object, const MemberName& name,
                                  const VARIANT& argument, VARIANT* result)
{
    VariantClear(result);
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispatchIdOf(object, name, &id);
    if (FAILED(hr))
        return hr;
    // The callee never frees or keeps its arguments, so the caller's value is lent as it is:
    // a copy would duplicate a string key on every lookup.
    VARIANT arg = argument;
    DISPPARAMS params;
    params.args = &arg;
    params.argCount = 1;
    return object->Invoke(id, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &params, result);
}

// Writes property `name` (a put, or with `flags` DISPATCH_PROPERTYPUTREF a set by reference).
inline HRESULT putProperty(IDispatch* object, const MemberName& name, const VARIANT& value,
                           std::uint16_t flags = DISPATCH_PROPERTYPUT)
{
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispatchIdOf(object, name, &id);
    if (FAILED(hr))
        return hr;
    VARIANT arg = value; // lent, as in getIndexedProperty
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    params.args = &arg;
    params.argCount = 1;
    params.namedArgs = &named;
    params.namedArgCount = 1;
    return object->Invoke(id, flags, &params, nullptr);
}

} // namespace tenbrace
