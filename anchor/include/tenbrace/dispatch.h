// Late binding: VARIANT, the dispatch interface and the minimal type information that makes a
// type library reachable from an object (IDispatch::GetTypeInfo -> ITypeInfo ->
// GetContainingTypeLib).
#pragma once

#include "tenbrace/com.h"

namespace tenbrace {

struct IDispatch;
struct ITypeInfo;
struct ITypeLib;

// ---------------------------------------------------------------------------------------------
// VARIANT: a tagged value for arguments and results.

enum VARTYPE : std::uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
    // Combined with VT_DISPATCH or VT_UNKNOWN: the value is the address of the caller's
    // interface pointer (`ppdispVal` / `ppunkVal`), which the callee reads and must not release.
    VT_BYREF = 0x4000,
};

using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Owned contents: a VT_BSTR owns its string, VT_DISPATCH / VT_UNKNOWN own one reference;
// by-reference values own nothing. VariantClear frees what is owned and leaves VT_EMPTY.
struct VARIANT {
    std::uint16_t vt = VT_EMPTY;
    union {
        std::int16_t iVal;
        std::int32_t lVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
    };
    VARIANT() : dblVal(0) {}
};

using DISPID = std::int32_t;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
// Named argument that marks the new value of a property put.
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

// Invoke flags.
inline constexpr std::uint16_t DISPATCH_METHOD = 0x1;
inline constexpr std::uint16_t DISPATCH_PROPERTYGET = 0x2;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUT = 0x4;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUTREF = 0x8;

// Arguments of Invoke, last argument first (args[0] is the rightmost). For a put or put-by-
// reference the new value is args[0]; a caller may name it with DISPID_PROPERTYPUT in
// namedArgs, and a callee must not require that. The callee never frees the arguments.
struct DISPPARAMS {
    VARIANT* args = nullptr;
    DISPID* namedArgs = nullptr;
    std::uint32_t argCount = 0;
    std::uint32_t namedArgCount = 0;
};

struct IDispatch : IUnknown {
    // 1 when type information is available through GetTypeInfo, else 0.
    virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
    // The type information of this object's dispatch interface (index 0 only; other indexes:
    // DISP_E_BADINDEX is not used here, E_INVALIDARG). *out is AddRef'ed.
    virtual HRESULT GetTypeInfo(std::uint32_t index, ITypeInfo** out) = 0;
    // Dispatch ids of member names, compared without regard to ASCII case. names[0] is the
    // member; further names (parameter names) are not supported and give DISPID_UNKNOWN.
    // An unknown member gives DISP_E_UNKNOWNNAME and DISPID_UNKNOWN in ids[0].
    virtual HRESULT GetIDsOfNames(const char16_t* const* names, std::uint32_t count,
                                  DISPID* ids) = 0;
    // Calls member `id`. `result` may be null when the caller wants no result; otherwise it
    // must be VT_EMPTY on entry and the caller clears it afterwards. Unknown id:
    // DISP_E_MEMBERNOTFOUND; wrong argument count: DISP_E_BADPARAMCOUNT; argument of an
    // unusable type: DISP_E_TYPEMISMATCH; a member that exists but not for `flags` (such as a
    // get of a put-only property): DISP_E_MEMBERNOTFOUND.
    virtual HRESULT Invoke(DISPID id, std::uint16_t flags, DISPPARAMS* params, VARIANT* result) = 0;
};

inline constexpr IID IID_IDispatch = guidOf("{6B1E0002-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// ---------------------------------------------------------------------------------------------
// Type information.

enum TYPEKIND : std::int32_t {
    TKIND_DISPATCH = 4,
    TKIND_COCLASS = 5,
};

// Type flags.
inline constexpr std::uint16_t TYPEFLAG_FAPPOBJECT = 0x1;
inline constexpr std::uint16_t TYPEFLAG_FCANCREATE = 0x2;
inline constexpr std::uint16_t TYPEFLAG_FHIDDEN = 0x10;
inline constexpr std::uint16_t TYPEFLAG_FCONTROL = 0x20;
inline constexpr std::uint16_t TYPEFLAG_FDUAL = 0x40;
inline constexpr std::uint16_t TYPEFLAG_FNONEXTENSIBLE = 0x80;
inline constexpr std::uint16_t TYPEFLAG_FOLEAUTOMATION = 0x100;
inline constexpr std::uint16_t TYPEFLAG_FDISPATCHABLE = 0x1000;

// Flags of a class's implemented interfaces.
inline constexpr std::int32_t IMPLTYPEFLAG_FDEFAULT = 0x1;
inline constexpr std::int32_t IMPLTYPEFLAG_FSOURCE = 0x2;

enum INVOKEKIND : std::int32_t {
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8,
};

struct TYPEATTR {
    GUID guid;
    TYPEKIND typekind = TKIND_DISPATCH;
    std::uint16_t typeFlags = 0;
    std::uint16_t funcCount = 0;     // members (each get / let / set counts once)
    std::uint16_t implTypeCount = 0; // interfaces of a class
    std::uint16_t majorVersion = 0;
    std::uint16_t minorVersion = 0;
    std::uint32_t lcid = 0;
};

struct FUNCDESC {
    DISPID memid = DISPID_UNKNOWN;
    INVOKEKIND invkind = INVOKE_FUNC;
    std::int16_t paramCount = 0;
    VARTYPE returnType = VT_EMPTY; // VT_EMPTY: none
};

struct ITypeInfo : IUnknown {
    virtual HRESULT GetTypeAttr(TYPEATTR* out) = 0;
    // Member `index` (0-based, in slot order). Out of range: TYPE_E_ELEMENTNOTFOUND.
    virtual HRESULT GetFuncDesc(std::uint32_t index, FUNCDESC* out) = 0;
    // Name and help string of member `memid`, or of the type itself for DISPID_UNKNOWN.
    // Either out-pointer may be null; the caller frees the strings. Unknown member:
    // TYPE_E_ELEMENTNOTFOUND.
    virtual HRESULT GetDocumentation(DISPID memid, BSTR* name, BSTR* helpString) = 0;
    // For a class: its interface `index` with its IMPLTYPEFLAG_ flags. *out is AddRef'ed.
    virtual HRESULT GetImplType(std::uint32_t index, ITypeInfo** out, std::int32_t* flags) = 0;
    // The library that holds this type and this type's index in it. *lib is AddRef'ed.
    virtual HRESULT GetContainingTypeLib(ITypeLib** lib, std::uint32_t* index) = 0;
};

inline constexpr IID IID_ITypeInfo = guidOf("{6B1E0003-7A3C-4D2E-9F10-5E4B3C2A1D00}");

struct TLIBATTR {
    GUID guid;
    std::uint32_t lcid = 0;
    std::uint16_t majorVersion = 0;
    std::uint16_t minorVersion = 0;
    std::uint16_t libFlags = 0;
};

struct ITypeLib : IUnknown {
    virtual std::uint32_t GetTypeInfoCount() = 0;
    virtual HRESULT GetTypeInfo(std::uint32_t index, ITypeInfo** out) = 0;
    // Unknown GUID: TYPE_E_ELEMENTNOTFOUND and *out = nullptr.
    virtual HRESULT GetTypeInfoOfGuid(const GUID& guid, ITypeInfo** out) = 0;
    virtual HRESULT GetLibAttr(TLIBATTR* out) = 0;
    // Name and help string of type `index`, or of the library itself for index -1.
    virtual HRESULT GetDocumentation(std::int32_t index, BSTR* name, BSTR* helpString) = 0;
};

inline constexpr IID IID_ITypeLib = guidOf("{6B1E0004-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// ---------------------------------------------------------------------------------------------
// VARIANT helpers.

inline void VariantInit(VARIANT* v)
{
    v->vt = VT_EMPTY;
    v->dblVal = 0;
}

inline void VariantClear(VARIANT* v)
{
    switch (v->vt) {
    case VT_BSTR:
        SysFreeString(v->bstrVal);
        break;
    case VT_DISPATCH:
        if (v->pdispVal)
            v->pdispVal->Release();
        break;
    case VT_UNKNOWN:
        if (v->punkVal)
            v->punkVal->Release();
        break;
    default:
        break;
    }
    VariantInit(v);
}

// Deep copy: strings are duplicated, interfaces AddRef'ed. `dest` is cleared first.
inline HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (dest == src)
        return S_OK;
    VariantClear(dest);
    switch (src->vt) {
    case VT_BSTR:
        dest->bstrVal = SysAllocString(bstrView(src->bstrVal));
        if (src->bstrVal && !dest->bstrVal)
            return E_OUTOFMEMORY;
        break;
    case VT_DISPATCH:
        dest->pdispVal = src->pdispVal;
        if (dest->pdispVal)
            dest->pdispVal->AddRef();
        break;
    case VT_UNKNOWN:
        dest->punkVal = src->punkVal;
        if (dest->punkVal)
            dest->punkVal->AddRef();
        break;
    default:
        std::memcpy(static_cast<void*>(&dest->dblVal), &src->dblVal, sizeof(double));
        break;
    }
    dest->vt = src->vt;
    return S_OK;
}

// Owns a VARIANT and clears it when it goes.
class Variant {
public:
    Variant() = default;
    explicit Variant(std::u16string_view text)
    {
        m_v.vt = VT_BSTR;
        m_v.bstrVal = SysAllocString(text);
    }
    explicit Variant(std::int32_t value)
    {
        m_v.vt = VT_I4;
        m_v.lVal = value;
    }
    explicit Variant(double value)
    {
        m_v.vt = VT_R8;
        m_v.dblVal = value;
    }
    static Variant i2(std::int16_t value)
    {
        Variant v;
        v.m_v.vt = VT_I2;
        v.m_v.iVal = value;
        return v;
    }
    // Holds one new reference to `object` (may be null).
    static Variant dispatch(IDispatch* object)
    {
        Variant v;
        v.m_v.vt = VT_DISPATCH;
        v.m_v.pdispVal = object;
        if (object)
            object->AddRef();
        return v;
    }
    // Points at the caller's interface pointer, for a put by reference.
    static Variant dispatchRef(IDispatch** object)
    {
        Variant v;
        v.m_v.vt = VT_DISPATCH | VT_BYREF;
        v.m_v.ppdispVal = object;
        return v;
    }

    Variant(const Variant& o) { VariantCopy(&m_v, &o.m_v); }
    Variant& operator=(const Variant& o)
    {
        VariantCopy(&m_v, &o.m_v);
        return *this;
    }
    ~Variant() { VariantClear(&m_v); }

    VARIANT* get() { return &m_v; }
    const VARIANT* get() const { return &m_v; }
    // Clears and gives the address for an out-parameter.
    VARIANT* put()
    {
        VariantClear(&m_v);
        return &m_v;
    }

private:
    VARIANT m_v;
};

// The numeric value of a VT_I2 / VT_I4 / VT_R4 / VT_R8 / VT_BOOL variant; nullopt otherwise.
inline std::optional<double> variantNumber(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I2:
        return v.iVal;
    case VT_I4:
        return v.lVal;
    case VT_R4:
        return v.fltVal;
    case VT_R8:
        return v.dblVal;
    case VT_BOOL:
        return v.boolVal;
    default:
        return std::nullopt;
    }
}

// The string of a VT_BSTR variant; nullopt otherwise.
inline std::optional<std::u16string> variantString(const VARIANT& v)
{
    if (v.vt != VT_BSTR)
        return std::nullopt;
    return std::u16string(bstrView(v.bstrVal));
}

// The object of a VT_DISPATCH variant, or of a by-reference one; nullptr otherwise or when
// the variant holds no object. The pointer is borrowed from the variant.
inline IDispatch* variantDispatch(const VARIANT& v)
{
    if (v.vt == VT_DISPATCH)
        return v.pdispVal;
    if (v.vt == (VT_DISPATCH | VT_BYREF))
        return v.ppdispVal ? *v.ppdispVal : nullptr;
    return nullptr;
}

} // namespace tenbrace
