/*
 * Turns late-bound calls by name into calls of a subclass's invokeMember(). GetIDsOfNames() looks
 * the name up in the MemberTable and answers a dispatch id; Invoke() turns that id back into a
 * member index, checks the argument count and passes on a put's new value or a get's one argument.
 * The free functions at the end fill the result variant or read a number for those members. An
 * object starts with one reference, its creator's, and deletes itself when the last is released.
 */
#include "host/late_bound_object.h"

#include <cmath>
#include <limits>

namespace host {

using namespace tenbrace;

namespace {

char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

MemberTable::MemberTable(std::initializer_list<const char16_t*> names)
{
    firstOfChain_.fill(-1);
    for (const char16_t* name : names) {
        std::u16string folded(name);
        for (char16_t& c : folded)
            c = foldAscii(c);
        folded_.push_back(std::move(folded));
        nextOfChain_.push_back(-1);
    }
    // Chained back to front so that each chain runs in member order.
    for (int i = int(folded_.size()) - 1; i >= 0; --i) {
        const std::u16string& member = folded_[std::size_t(i)];
        // An empty member goes to chain 0, where find() also looks for an empty name, whose first
        // character is the closing 0.
        int& first = firstOfChain_[chainOf(member.empty() ? 0 : member[0])];
        nextOfChain_[std::size_t(i)] = first;
        first = i;
    }
}

// The name must not be null; GetIDsOfNames() checks that. Different first characters can share a
// chain ('a' is 97 and '!' is 33, both 1 modulo 32), so the comparison starts again at the first
// character.
int MemberTable::find(const char16_t* name) const
{
    const char16_t first = foldAscii(name[0]);
    for (int i = firstOfChain_[chainOf(first)]; i >= 0; i = nextOfChain_[std::size_t(i)]) {
        const std::u16string& member = folded_[std::size_t(i)];
        // A member holds no 0, so a shorter name stops at its end.
        std::size_t same = 0;
        while (same < member.size() && foldAscii(name[same]) == member[same])
            ++same;
        if (same == member.size() && name[same] == 0)
            return i;
    }
    return -1;
}

HRESULT LateBoundObject::QueryInterface(const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *out = static_cast<IDispatch*>(this);
    } else if (IUnknown* other = otherInterface(iid)) {
        *out = other;
    } else {
        return E_NOINTERFACE;
    }
    // One count covers both branches, as either pointer leads to this same object; the caller must
    // Release() it.
    AddRef();
    return S_OK;
}

std::uint32_t LateBoundObject::Release()
{
    const std::uint32_t left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT LateBoundObject::GetTypeInfoCount(std::uint32_t* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT LateBoundObject::GetTypeInfo(std::uint32_t, ITypeInfo** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT LateBoundObject::GetIDsOfNames(const char16_t* const* names, std::uint32_t count,
                                       DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_POINTER;
    // Names after the first would be argument names, which no member has: they get DISPID_UNKNOWN,
    // and the call fails even though ids[0] may be found.
    for (std::uint32_t i = 1; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    ids[0] = DISPID_UNKNOWN;
    if (!names[0])
        return DISP_E_UNKNOWNNAME;
    const int index = members_.find(names[0]);
    if (index < 0)
        return DISP_E_UNKNOWNNAME;
    ids[0] = DISPID(index + 1);
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT LateBoundObject::Invoke(DISPID id, std::uint16_t flags, DISPPARAMS* params, VARIANT* result)
{
    // Valid ids run from 1 to size(), so 0 and negative ids such as DISPID_UNKNOWN stop here and
    // invokeMember() gets an index within the table.
    if (id < 1 || std::size_t(id) > members_.size())
        return DISP_E_MEMBERNOTFOUND;
    const std::uint32_t argCount = params ? params->argCount : 0;
    if (argCount > 0 && (!params->args))
        return E_POINTER;
    const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    if (put) {
        if (argCount != 1)
            return DISP_E_BADPARAMCOUNT;
        return invokeMember(int(id - 1), flags, &params->args[0], nullptr, result);
    }
    if (argCount > 1)
        return DISP_E_BADPARAMCOUNT;
    return invokeMember(int(id - 1), flags, nullptr, argCount == 1 ? &params->args[0] : nullptr,
                        result);
}

HRESULT returnNumber(VARIANT* result, std::int32_t value)
{
    if (!result)
        return S_OK;
    // Releases a string or object the variant still holds, which overwriting vt would leak; the
    // caller must therefore pass an initialised variant.
    VariantClear(result);
    result->vt = VT_I4;
    result->lVal = value;
    return S_OK;
}

HRESULT returnReal(VARIANT* result, double value)
{
    if (!result)
        return S_OK;
    VariantClear(result);
    result->vt = VT_R8;
    result->dblVal = value;
    return S_OK;
}

HRESULT returnObject(VARIANT* result, IDispatch* object)
{
    if (!result)
        return S_OK;
    VariantClear(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    // The variant owns a reference of its own, dropped by the caller's VariantClear().
    if (object)
        object->AddRef();
    return S_OK;
}

std::optional<std::int32_t> twipsArgument(const VARIANT& value)
{
    // Whole numbers, what a layout pass mostly writes, need no rounding.
    if (value.vt == VT_I2)
        return std::int32_t(value.iVal);
    if (value.vt == VT_I4)
        return value.lVal;
    const auto number = variantNumber(value);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    // Rounds half to even as nearbyint does, without saving and restoring the FP state.
    const double rounded = std::rint(*number);
    // Tested before the cast, because converting a double outside the range is undefined. 2.5
    // gives 2 and 3.5 gives 4, but 2147483647.5 rounds to 2147483648 and is refused.
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(rounded);
}

} // namespace host
