// The core of Tenbrace's small component model: result codes, GUIDs, the reference-counted
// IUnknown and length-prefixed UTF-16 strings. Everything here is header-only so that a host and
// the library agree on it without the library exporting anything beyond its four entry points.
//
// Binary rules shared by every interface in these headers:
// - interfaces are structs of pure virtual functions only, single inheritance from IUnknown,
//   no data members and no virtual destructor, so the vtable layout is the same on both sides;
// - nothing relies on RTTI or exceptions across the boundary: a failure is an HRESULT;
// - an interface pointer handed out through an out-parameter is already AddRef'ed: the receiver
//   releases it; an interface pointer passed in is borrowed for the call (AddRef to keep it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tenbrace {

using HRESULT = std::int32_t;

inline constexpr HRESULT hresultFromBits(std::uint32_t bits)
{
    return static_cast<HRESULT>(bits);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = hresultFromBits(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = hresultFromBits(0x80004002u);
inline constexpr HRESULT E_POINTER = hresultFromBits(0x80004003u);
inline constexpr HRESULT E_UNEXPECTED = hresultFromBits(0x8000FFFFu);
inline constexpr HRESULT E_FAIL = hresultFromBits(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = hresultFromBits(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = hresultFromBits(0x80070057u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = hresultFromBits(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = hresultFromBits(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = hresultFromBits(0x80020006u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = hresultFromBits(0x8002000Eu);
inline constexpr HRESULT DISP_E_OVERFLOW = hresultFromBits(0x8002000Au);
inline constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = hresultFromBits(0x8002802Bu);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = hresultFromBits(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresultFromBits(0x80040111u);
// Registration could not write the class or type library entries.
inline constexpr HRESULT SELFREG_E_TYPELIB = hresultFromBits(0x80040200u);
inline constexpr HRESULT SELFREG_E_CLASS = hresultFromBits(0x80040201u);

inline constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
inline constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

// ---------------------------------------------------------------------------------------------
// GUIDs, written as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in the registry.

struct GUID {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};

    friend constexpr bool operator==(const GUID& a, const GUID& b)
    {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
            return false;
        for (int i = 0; i < 8; ++i) {
            if (a.data4[i] != b.data4[i])
                return false;
        }
        return true;
    }
};

using IID = GUID;
using CLSID = GUID;

namespace detail {
inline constexpr int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads `count` hex digits at `pos`; false when one of them is not a hex digit.
inline constexpr bool readHex(std::string_view text, std::size_t pos, int count, std::uint32_t& out)
{
    out = 0;
    for (int i = 0; i < count; ++i) {
        const int d = hexDigit(text[pos + static_cast<std::size_t>(i)]);
        if (d < 0)
            return false;
        out = (out << 4) | static_cast<std::uint32_t>(d);
    }
    return true;
}
} // namespace detail

// Parses the braced registry form, hex digits in either case. Anything else (missing braces,
// wrong length, misplaced dashes, non-hex digits) gives nullopt.
inline constexpr std::optional<GUID> parseGuid(std::string_view text)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-')
        return std::nullopt;
    GUID g;
    std::uint32_t v = 0;
    if (!detail::readHex(text, 1, 8, v))
        return std::nullopt;
    g.data1 = v;
    if (!detail::readHex(text, 10, 4, v))
        return std::nullopt;
    g.data2 = static_cast<std::uint16_t>(v);
    if (!detail::readHex(text, 15, 4, v))
        return std::nullopt;
    g.data3 = static_cast<std::uint16_t>(v);
    const std::size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!detail::readHex(text, bytePos[i], 2, v))
            return std::nullopt;
        g.data4[i] = static_cast<std::uint8_t>(v);
    }
    return g;
}

// The braced registry form with upper-case hex digits.
inline std::string formatGuid(const GUID& g)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "{";
    auto put = [&out](std::uint32_t value, int count) {
        for (int shift = (count - 1) * 4; shift >= 0; shift -= 4)
            out += digits[(value >> shift) & 0xF];
    };
    put(g.data1, 8);
    out += '-';
    put(g.data2, 4);
    out += '-';
    put(g.data3, 4);
    out += '-';
    put(g.data4[0], 2);
    put(g.data4[1], 2);
    out += '-';
    for (int i = 2; i < 8; ++i)
        put(g.data4[i], 2);
    out += '}';
    return out;
}

// A GUID constant from its braced text, checked at compile time.
consteval GUID guidOf(std::string_view text)
{
    const std::optional<GUID> g = parseGuid(text);
    if (!g)
        throw "malformed GUID literal";
    return *g;
}

// ---------------------------------------------------------------------------------------------
// IUnknown: identity and lifetime of every object that crosses the boundary.

struct IUnknown {
    // Hands out the interface `iid` of this object (AddRef'ed) in *out. Unknown interface:
    // E_NOINTERFACE and *out = nullptr. A null `out`: E_POINTER.
    virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
    // Reference count after the call; only useful for diagnostics.
    virtual std::uint32_t AddRef() = 0;
    // Drops one reference; the object destroys itself when the count reaches 0.
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

inline constexpr IID IID_IUnknown = guidOf("{6B1E0001-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// Holds one reference to an interface; a small stand-in for the usual smart pointer.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* p) : m_p(p) // NOLINT: implicit so that `ComPtr<T> x = raw;` adds a reference
    {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.m_p) {}
    ComPtr(ComPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~ComPtr() { reset(); }

    // Takes over a reference the caller already owns (e.g. from an out-parameter).
    static ComPtr adopt(T* p)
    {
        ComPtr c;
        c.m_p = p;
        return c;
    }

    void reset()
    {
        if (m_p) {
            T* p = m_p;
            m_p = nullptr;
            p->Release();
        }
    }
    // Releases the current reference and gives the address for an out-parameter.
    T** put()
    {
        reset();
        return &m_p;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    // Gives up ownership without releasing.
    T* detach()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // QueryInterface into another smart pointer; empty on failure.
    template <typename U> ComPtr<U> as(const IID& iid) const
    {
        ComPtr<U> out;
        if (m_p)
            m_p->QueryInterface(iid, out.putVoid());
        return out;
    }

private:
    T* m_p = nullptr;
};

// ---------------------------------------------------------------------------------------------
// BSTR: a UTF-16 string preceded by its length in bytes (32 bits) and followed by a 0 unit.
// The pointer points at the first character, so it reads as a 0-terminated string, but it may
// hold 0 units inside. A null BSTR means the empty string. Memory comes from malloc so that
// either side may free what the other allocated (both share the process's C library).

using BSTR = char16_t*;

inline BSTR SysAllocStringLen(const char16_t* text, std::uint32_t length)
{
    const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(char16_t);
    auto* block =
        static_cast<unsigned char*>(std::malloc(sizeof(std::uint32_t) + bytes + sizeof(char16_t)));
    if (!block)
        return nullptr;
    const std::uint32_t prefix = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &prefix, sizeof prefix);
    auto* chars = reinterpret_cast<char16_t*>(block + sizeof(std::uint32_t));
    if (text && length)
        std::memcpy(chars, text, bytes);
    else if (length)
        std::memset(chars, 0, bytes);
    chars[length] = u'\0';
    return chars;
}

inline BSTR SysAllocString(std::u16string_view text)
{
    return SysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()));
}

inline void SysFreeString(BSTR s)
{
    if (s)
        std::free(reinterpret_cast<unsigned char*>(s) - sizeof(std::uint32_t));
}

// Length in UTF-16 units; 0 for a null BSTR.
inline std::uint32_t SysStringLen(const char16_t* s)
{
    if (!s)
        return 0;
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(s) - sizeof(std::uint32_t),
                sizeof bytes);
    return bytes / static_cast<std::uint32_t>(sizeof(char16_t));
}

inline std::u16string_view bstrView(const char16_t* s)
{
    return s ? std::u16string_view(s, SysStringLen(s)) : std::u16string_view();
}

// Owns one BSTR and frees it when it goes.
class BString {
public:
    BString() = default;
    explicit BString(std::u16string_view text) : m_s(SysAllocString(text)) {}
    BString(const BString&) = delete;
    BString& operator=(const BString&) = delete;
    BString(BString&& o) noexcept : m_s(o.m_s) { o.m_s = nullptr; }
    BString& operator=(BString&& o) noexcept
    {
        std::swap(m_s, o.m_s);
        return *this;
    }
    ~BString() { SysFreeString(m_s); }

    BSTR get() const { return m_s; }
    BSTR* put()
    {
        SysFreeString(m_s);
        m_s = nullptr;
        return &m_s;
    }
    BSTR detach()
    {
        BSTR s = m_s;
        m_s = nullptr;
        return s;
    }
    std::u16string_view view() const { return bstrView(m_s); }

private:
    BSTR m_s = nullptr;
};

} // namespace tenbrace
