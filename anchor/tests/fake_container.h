// A host's side for one control: its site (recording notifications and size requests), a
// property bag that, like a host's, stores nothing for a value equal to its default, and the
// property frame's page site (recording the changed flag).
#pragma once

#include "tenbrace/control_site.h"
#include "tenbrace/property_page.h"

#include <map>
#include <string>
#include <vector>

namespace fake {

using namespace tenbrace;

// The count starts at 1 and Release never deletes, so a test can keep the site on its stack and
// must detach it before it goes out of scope.
class Site final : public IControlSite {
public:
    std::vector<std::u16string> changed;
    std::vector<std::pair<char, std::int32_t>> sizeRequests; // 'W' or 'H'
    // Returned from each notification; setting it to a failure lets a test see what the control
    // does with a refusing host.
    HRESULT notifyResult = S_OK;

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        *out = (iid == IID_IUnknown || iid == IID_IControlSite) ? this : nullptr;
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    HRESULT OnPropertyChanged(const char16_t* name) override
    {
        // The name is logged before the result is returned, so a notification that fails is
        // recorded too.
        changed.emplace_back(name);
        return notifyResult;
    }
    HRESULT SetWidth(std::int32_t twips) override
    {
        sizeRequests.emplace_back('W', twips);
        return S_OK;
    }
    HRESULT SetHeight(std::int32_t twips) override
    {
        sizeRequests.emplace_back('H', twips);
        return S_OK;
    }
    std::uint32_t refs = 1;
};

// Like the site, it never deletes itself and may live on the stack.
class Bag final : public IPropertyBag {
public:
    std::map<std::u16string, std::u16string> entries;
    // Logs each name asked for, in order, including names with no entry.
    std::vector<std::u16string> reads;

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        *out = (iid == IID_IUnknown || iid == IID_IPropertyBag) ? this : nullptr;
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    HRESULT Read(const char16_t* name, const VARIANT* defaultValue, VARIANT* value) override
    {
        reads.emplace_back(name);
        // Frees whatever the caller's variant held, as it is about to be overwritten.
        VariantClear(value);
        const auto it = entries.find(name);
        // A missing entry succeeds with a copy of the default, so the reader cannot tell it from a
        // stored value.
        if (it == entries.end())
            return VariantCopy(value, defaultValue);
        value->vt = VT_BSTR;
        // Allocates a new string, which the caller has to free by clearing the variant.
        value->bstrVal = SysAllocString(it->second);
        return S_OK;
    }
    HRESULT Write(const char16_t* name, const VARIANT* value, const VARIANT* defaultValue) override
    {
        const std::optional<std::u16string> text = variantString(*value);
        if (!text)
            return DISP_E_TYPEMISMATCH;
        // Erasing matters when a value goes back to its default: an entry from an earlier save
        // would otherwise be loaded again. A default that is not a string compares unequal, so the
        // value is stored.
        if (*text == variantString(*defaultValue)) {
            entries.erase(name);
            return S_OK;
        }
        entries[name] = *text;
        return S_OK;
    }
    std::uint32_t refs = 1;
};

// The property frame as a page sees it: it only records the changed flag.
class PageSite final : public IPropertyPageSite {
public:
    bool changed = false;
    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        *out = (iid == IID_IUnknown || iid == IID_IPropertyPageSite) ? this : nullptr;
        // Hands out the pointer without counting, which fits the constant results of AddRef and
        // Release below: the test owns the object.
        return *out ? S_OK : E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT SetChanged(std::int32_t value) override
    {
        // Any nonzero value means changed.
        changed = value != 0;
        return S_OK;
    }
};

} // namespace fake
