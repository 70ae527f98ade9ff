// What a design environment that shows the form beside a property page adds to the page
// protocol. Both sides are optional: a page works in a frame whose site does not offer
// IDesignPageSite, and a frame works with a page that does not offer IDesignPage.
#pragma once

#include "tenbrace/com.h"

namespace tenbrace {

// Offered by the frame's site (through QueryInterface of its IPropertyPageSite).
struct IDesignPageSite : IUnknown {
    // Whether the form holds a control of that name (0-terminated, borrowed for the call) that
    // the selected control can bind: non-zero in *bindable when it does.
    virtual HRESULT IsBindable(const char16_t* name, std::int32_t* bindable) = 0;
    // The page's entries changed, applied or not: the five property strings as an apply would
    // write them now (each 0-terminated, borrowed for the call).
    virtual HRESULT EntriesChanged(const char16_t* boundControls, const char16_t* top,
                                   const char16_t* bottom, const char16_t* left,
                                   const char16_t* right) = 0;
};

inline constexpr IID IID_IDesignPageSite = guidOf("{6B1E0032-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// Offered by the page.
struct IDesignPage : IUnknown {
    // The user picked a control of that name on the form: its entry is selected, or the page
    // takes it in as an entry.
    virtual HRESULT PickControl(const char16_t* name) = 0;
    // Why the last Apply refused the page's entries, in words for the user; an empty string
    // (never null) when it did not. The caller frees it.
    virtual HRESULT GetApplyRefusal(BSTR* why) = 0;
};

inline constexpr IID IID_IDesignPage = guidOf("{6B1E0033-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// The failure code of an Apply that refused an entry naming no control of the form.
inline constexpr HRESULT E_NOTBINDABLE = hresultFromBits(0x80040300u);

} // namespace tenbrace
