/*
 * Describes the library's classes and interfaces from constant tables, with no type library file
 * read. A type's position in kTypes is the key everything shares: each TypeInfo holds only that
 * index, and TypeLib hands out the same objects by index or by GUID. A class names its interfaces
 * by GUID, and GetImplType resolves them through tenbraceTypeInfo, so a caller can walk from
 * library to class to interface and back through GetContainingTypeLib. References go to the
 * server's object counter, so each pointer handed out must be matched by one Release.
 */
#include "type_library.h"

#include "server_lock.h"

#include "tenbrace/tenbrace_ids.h"

#include <array>
#include <span>

namespace tenbrace {

namespace {

// One row per accessor, not per property: a readable and writable property takes two rows with the
// same name and memid, told apart by invkind. A getter has no parameters and returns its value; a
// setter takes one and returns VT_EMPTY.
struct MemberDescription {
    const char16_t* name;
    DISPID memid;
    INVOKEKIND invkind;
    std::int16_t paramCount;
    VARTYPE returnType;
};

struct ImplDescription {
    const GUID* guid;
    std::int32_t flags;
};

// Rows for classes fill impls and leave members empty; interface rows do the reverse, or leave
// both empty. The spans and pointers only refer to their data, so whatever they point at must have
// static lifetime.
struct TypeDescription {
    const GUID* guid;
    const char16_t* name;
    TYPEKIND kind;
    std::uint16_t flags;
    std::span<const MemberDescription> members;
    std::span<const ImplDescription> impls;
};

// The members of `_Anchorel` in slot order.
constexpr std::array<MemberDescription, 11> kAnchorelMembers = {{
    {u"BoundControls", DISPID_BoundControls, INVOKE_PROPERTYGET, 0, VT_BSTR},
    {u"BoundControls", DISPID_BoundControls, INVOKE_PROPERTYPUT, 1, VT_EMPTY},
    {u"BoundTop", DISPID_BoundTop, INVOKE_PROPERTYGET, 0, VT_BSTR},
    {u"BoundTop", DISPID_BoundTop, INVOKE_PROPERTYPUT, 1, VT_EMPTY},
    {u"BoundBottom", DISPID_BoundBottom, INVOKE_PROPERTYGET, 0, VT_BSTR},
    {u"BoundBottom", DISPID_BoundBottom, INVOKE_PROPERTYPUT, 1, VT_EMPTY},
    {u"BoundRight", DISPID_BoundRight, INVOKE_PROPERTYGET, 0, VT_BSTR},
    {u"BoundRight", DISPID_BoundRight, INVOKE_PROPERTYPUT, 1, VT_EMPTY},
    {u"BoundLeft", DISPID_BoundLeft, INVOKE_PROPERTYGET, 0, VT_BSTR},
    {u"BoundLeft", DISPID_BoundLeft, INVOKE_PROPERTYPUT, 1, VT_EMPTY},
    {u"BoundContainer", DISPID_BoundContainer, INVOKE_PROPERTYPUTREF, 1, VT_EMPTY},
}};

// Both entries are defaults, but in opposite directions: the first is the interface the class
// implements, while FSOURCE marks the second as the one it calls out on to raise events.
constexpr std::array<ImplDescription, 2> kAnchorelImpls = {{
    {&IID__Anchorel, IMPLTYPEFLAG_FDEFAULT},
    {&DIID___Anchorel, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
}};

constexpr std::array<ImplDescription, 1> kBoundControlsImpls = {{
    {&IID__BoundControls, IMPLTYPEFLAG_FDEFAULT},
}};

constexpr std::uint16_t kDualFlags = TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                                     TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;

// The order is visible to callers, because GetTypeInfo, GetDocumentation and GetContainingTypeLib
// all use the position as the type's index. The TypeInfo array takes its size from this table, so
// a new row gets its object without further changes.
const std::array<TypeDescription, 5> kTypes = {{
    {&CLSID_Anchorel,
     u"Anchorel",
     TKIND_COCLASS,
     static_cast<std::uint16_t>(TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL),
     {},
     kAnchorelImpls},
    {&IID__Anchorel, u"_Anchorel", TKIND_DISPATCH, kDualFlags, kAnchorelMembers, {}},
    {&DIID___Anchorel, u"__Anchorel", TKIND_DISPATCH, TYPEFLAG_FHIDDEN, {}, {}},
    {&CLSID_BoundControls,
     u"BoundControls",
     TKIND_COCLASS,
     TYPEFLAG_FCANCREATE,
     {},
     kBoundControlsImpls},
    {&IID__BoundControls, u"_BoundControls", TKIND_DISPATCH, kDualFlags, {}, {}},
}};

// The caller owns the returned string and frees it with SysFreeString.
BSTR copyOf(const char16_t* text)
{
    return SysAllocString(text);
}

// The library and its type descriptions are fixed data that live as long as the library; only
// their references are counted, and each one keeps the library loaded like an object would.
class StaticObject {
protected:
    // No count is kept per object, so the results are fixed: 2 after adding, 1 after releasing.
    // Neither is zero, and a Release never deletes anything; callers can't learn the number of
    // references from them.
    std::uint32_t addRef()
    {
        server::objectCreated();
        return 2;
    }
    std::uint32_t release()
    {
        server::objectDestroyed();
        return 1;
    }
};

class TypeInfo final : public ITypeInfo, private StaticObject {
public:
    TypeInfo() = default;
    void bind(std::uint32_t index) { m_index = index; }

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ITypeInfo) {
            *out = static_cast<ITypeInfo*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return addRef(); }
    std::uint32_t Release() override { return release(); }

    HRESULT GetTypeAttr(TYPEATTR* out) override
    {
        if (!out)
            return E_POINTER;
        const TypeDescription& type = kTypes[m_index];
        *out = TYPEATTR{};
        out->guid = *type.guid;
        out->typekind = type.kind;
        out->typeFlags = type.flags;
        out->funcCount = static_cast<std::uint16_t>(type.members.size());
        out->implTypeCount = static_cast<std::uint16_t>(type.impls.size());
        out->majorVersion = kTenbraceMajorVersion;
        out->minorVersion = kTenbraceMinorVersion;
        out->lcid = kTenbraceLcid;
        return S_OK;
    }

    // The index is a position in the member table, not a DISPID. For _Anchorel, 0 is the getter of
    // BoundControls and 1 its setter, with the same memid.
    HRESULT GetFuncDesc(std::uint32_t index, FUNCDESC* out) override
    {
        if (!out)
            return E_POINTER;
        const TypeDescription& type = kTypes[m_index];
        if (index >= type.members.size())
            return TYPE_E_ELEMENTNOTFOUND;
        const MemberDescription& m = type.members[index];
        out->memid = m.memid;
        out->invkind = m.invkind;
        out->paramCount = m.paramCount;
        out->returnType = m.returnType;
        return S_OK;
    }

    // Looks a member up by DISPID, or names the type itself for DISPID_UNKNOWN. Either output may
    // be null when the caller doesn't want it.
    HRESULT GetDocumentation(DISPID memid, BSTR* name, BSTR* helpString) override
    {
        const TypeDescription& type = kTypes[m_index];
        const char16_t* found = nullptr;
        if (memid == DISPID_UNKNOWN) {
            found = type.name;
        } else {
            // The first match is enough, since the getter and setter rows of a property carry the
            // same name.
            for (const MemberDescription& m : type.members) {
                if (m.memid == memid) {
                    found = m.name;
                    break;
                }
            }
        }
        if (!found)
            return TYPE_E_ELEMENTNOTFOUND;
        if (name)
            *name = copyOf(found);
        if (helpString)
            *helpString = nullptr;
        return S_OK;
    }

    // For Anchorel, index 1 gives __Anchorel with the default and source flags. The lookup result
    // is returned unchecked, so every GUID in an impl table needs its own row in kTypes. The
    // reference it adds passes to the caller.
    HRESULT GetImplType(std::uint32_t index, ITypeInfo** out, std::int32_t* flags) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        const TypeDescription& type = kTypes[m_index];
        if (index >= type.impls.size())
            return TYPE_E_ELEMENTNOTFOUND;
        *out = tenbraceTypeInfo(*type.impls[index].guid);
        if (flags)
            *flags = type.impls[index].flags;
        return S_OK;
    }

    // The index reported is the one that TypeLib::GetTypeInfo maps back to this same object.
    HRESULT GetContainingTypeLib(ITypeLib** lib, std::uint32_t* index) override
    {
        if (!lib)
            return E_POINTER;
        *lib = tenbraceTypeLib();
        if (index)
            *index = m_index;
        return S_OK;
    }

private:
    std::uint32_t m_index = 0;
};

// Built on first use and bound to their indexes before anyone can see them. The array then stays
// in place, which is why plain pointers to its elements can be handed out.
std::array<TypeInfo, kTypes.size()>& typeInfos()
{
    static std::array<TypeInfo, kTypes.size()> infos = [] {
        std::array<TypeInfo, kTypes.size()> a;
        for (std::uint32_t i = 0; i < a.size(); ++i)
            a[i].bind(i);
        return a;
    }();
    return infos;
}

class TypeLib final : public ITypeLib, private StaticObject {
public:
    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ITypeLib) {
            *out = static_cast<ITypeLib*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return addRef(); }
    std::uint32_t Release() override { return release(); }

    std::uint32_t GetTypeInfoCount() override { return kTypes.size(); }

    HRESULT GetTypeInfo(std::uint32_t index, ITypeInfo** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (index >= kTypes.size())
            return TYPE_E_ELEMENTNOTFOUND;
        TypeInfo& info = typeInfos()[index];
        info.AddRef();
        *out = &info;
        return S_OK;
    }

    // The lookup yields null for an unknown GUID, so the output is cleared on failure without a
    // separate step.
    HRESULT GetTypeInfoOfGuid(const GUID& guid, ITypeInfo** out) override
    {
        if (!out)
            return E_POINTER;
        *out = tenbraceTypeInfo(guid);
        return *out ? S_OK : TYPE_E_ELEMENTNOTFOUND;
    }

    HRESULT GetLibAttr(TLIBATTR* out) override
    {
        if (!out)
            return E_POINTER;
        *out = TLIBATTR{};
        out->guid = LIBID_Tenbrace;
        out->lcid = kTenbraceLcid;
        out->majorVersion = kTenbraceMajorVersion;
        out->minorVersion = kTenbraceMinorVersion;
        out->libFlags = 0;
        return S_OK;
    }

    // Index -1 means the library itself, the only entry with a help string. Index 1, for example,
    // gives the name _Anchorel and a null help string.
    HRESULT GetDocumentation(std::int32_t index, BSTR* name, BSTR* helpString) override
    {
        const char16_t* found = nullptr;
        const char16_t* help = nullptr;
        if (index == -1) {
            found = kTypeLibraryName;
            help = kTypeLibraryName;
        } else if (index >= 0 && static_cast<std::size_t>(index) < kTypes.size()) {
            // The sign was tested before the cast; a negative index would otherwise turn into a
            // huge unsigned one.
            found = kTypes[static_cast<std::size_t>(index)].name;
        } else {
            return TYPE_E_ELEMENTNOTFOUND;
        }
        if (name)
            *name = copyOf(found);
        if (helpString)
            *helpString = help ? copyOf(help) : nullptr;
        return S_OK;
    }
};

} // namespace

// The reference is added on the caller's behalf, so every call needs its own Release even though
// the pointer is the same each time.
ITypeLib* tenbraceTypeLib()
{
    static TypeLib lib;
    lib.AddRef();
    return &lib;
}

// Classes and interfaces share one table, so either kind of GUID is found by the same linear
// search.
ITypeInfo* tenbraceTypeInfo(const GUID& guid)
{
    for (std::uint32_t i = 0; i < kTypes.size(); ++i) {
        if (*kTypes[i].guid == guid) {
            TypeInfo& info = typeInfos()[i];
            info.AddRef();
            return &info;
        }
    }
    return nullptr;
}

} // namespace tenbrace
