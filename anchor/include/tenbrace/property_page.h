// Property pages inside a host's property frame.
//
// The frame (the host's dialog with OK, Cancel and Apply) creates a page through its class
// factory and drives it in this order:
//   SetPageSite(site) -> GetPageInfo -> Activate(parent) -> SetObjects(selection) ...
//   Apply ... -> Deactivate -> SetObjects(0, nullptr) -> SetPageSite(nullptr) -> Release.
// SetObjects may come before Activate as well: the page then loads the selection when it is
// activated. Every SetObjects on an active page is a selection load.
#pragma once

#include "tenbrace/com.h"

namespace tenbrace {

// The frame's side, one per page.
struct IPropertyPageSite : IUnknown {
    // The page holds unapplied changes (non-zero) or not. The frame enables Apply while it is
    // set and clears it itself after a successful Apply.
    virtual HRESULT SetChanged(std::int32_t changed) = 0;
};

inline constexpr IID IID_IPropertyPageSite = guidOf("{6B1E0030-7A3C-4D2E-9F10-5E4B3C2A1D00}");

struct PROPPAGEINFO {
    BSTR title = nullptr;        // the page's caption; the caller frees it
    std::int32_t widthTwips = 0; // the page area the page was designed for
    std::int32_t heightTwips = 0;
};

struct IPropertyPage : IUnknown {
    // Attaches the frame's site (the page AddRefs it) or detaches it (null).
    virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
    virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
    // Creates the page's widgets as children of `parentWidget`, a QWidget* of the frame passed
    // as an opaque pointer (both sides use the process's one Qt), placed at the parent's top-
    // left corner at the page's designed size. The frame keeps `parentWidget` alive until
    // Deactivate. Null parent: E_POINTER. Already active: E_UNEXPECTED.
    virtual HRESULT Activate(void* parentWidget) = 0;
    // Destroys the page's widgets. Not active: S_FALSE.
    virtual HRESULT Deactivate() = 0;
    // The selected objects (each an object with IDispatch); the page keeps references to them
    // until the next SetObjects. count 0 clears the selection. Only item 0 is read and written.
    virtual HRESULT SetObjects(std::uint32_t count, IUnknown* const* objects) = 0;
    // Writes the page's state into the selected object.
    virtual HRESULT Apply() = 0;
};

inline constexpr IID IID_IPropertyPage = guidOf("{6B1E0031-7A3C-4D2E-9F10-5E4B3C2A1D00}");

} // namespace tenbrace
