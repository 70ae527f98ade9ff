// The contract between a control and the container that holds it on a form: the container's
// site, the control's own side, persistence through a property bag and the property pages the
// control asks for.
#pragma once

#include "tenbrace/dispatch.h"

namespace tenbrace {

// The container's side, one site per control.
struct IControlSite : IUnknown {
    // A property of the control changed; `propertyName` is the property's own name (0-
    // terminated, borrowed for the call), e.g. u"BoundTop". A design environment marks the
    // form as modified. A failure code is passed back to whoever set the property.
    virtual HRESULT OnPropertyChanged(const char16_t* propertyName) = 0;
    // The control asks for its own width / height on the form, in twips. The container applies
    // the size and does not call IControl::OnExtentChanged back from inside these calls.
    virtual HRESULT SetWidth(std::int32_t twips) = 0;
    virtual HRESULT SetHeight(std::int32_t twips) = 0;
};

inline constexpr IID IID_IControlSite = guidOf("{6B1E0020-7A3C-4D2E-9F10-5E4B3C2A1D00}");

enum PictureKind : std::uint32_t {
    PICTURE_FACE = 1,    // the control's face: 32 x 32 pixels, 16 colours
    PICTURE_TOOLBOX = 2, // the toolbox button: 16 x 15 pixels, 16 colours
};

// The control's side of the container contract.
struct IControl : IUnknown {
    // Attaches the control to its site (the control AddRefs it) or detaches it (null). The
    // container detaches before it releases its last reference to the control.
    virtual HRESULT SetSite(IControlSite* site) = 0;
    // The container's resize notification for the control's own surface, with the new size in
    // twips. The control may ask for another size through its site.
    virtual HRESULT OnExtentChanged(std::int32_t widthTwips, std::int32_t heightTwips) = 0;
    // A picture as the bytes of a Windows BMP file (4 bits per pixel). The bytes belong to the
    // library and stay valid while the library is loaded. Unknown kind: E_INVALIDARG.
    virtual HRESULT GetPicture(PictureKind kind, const std::uint8_t** bytes,
                               std::uint32_t* size) = 0;
};

inline constexpr IID IID_IControl = guidOf("{6B1E0021-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// A store of named values in a form file, offered by the container.
struct IPropertyBag : IUnknown {
    // The value stored under `name` in *value, or a copy of *defaultValue when the bag holds
    // no such name. *value is cleared first; the caller clears it afterwards. Names compare
    // without regard to ASCII case. Null pointers: E_POINTER.
    virtual HRESULT Read(const char16_t* name, const VARIANT* defaultValue, VARIANT* value) = 0;
    // Stores `value` under `name`. A value equal to *defaultValue (same type and contents)
    // stores nothing and removes any entry of that name, so that defaults never reach the form
    // file. The bag copies what it keeps.
    virtual HRESULT Write(const char16_t* name, const VARIANT* value,
                          const VARIANT* defaultValue) = 0;
};

inline constexpr IID IID_IPropertyBag = guidOf("{6B1E0022-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// Persistence of a control through a property bag. A container calls exactly one of InitNew
// and Load on a new control, before using it.
struct IPersistPropertyBag : IUnknown {
    // A control drawn anew: its properties take their defaults.
    virtual HRESULT InitNew() = 0;
    // Reads the saved state from `bag`.
    virtual HRESULT Load(IPropertyBag* bag) = 0;
    // Writes the state into `bag`.
    virtual HRESULT Save(IPropertyBag* bag) = 0;
};

inline constexpr IID IID_IPersistPropertyBag = guidOf("{6B1E0023-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// The property pages a control names for editing it.
struct ISpecifyPropertyPages : IUnknown {
    // Fills up to `capacity` page class ids into `pages` and the number the control names into
    // *count (which may exceed `capacity`; `pages` may then be null).
    virtual HRESULT GetPages(GUID* pages, std::uint32_t capacity, std::uint32_t* count) = 0;
};

inline constexpr IID IID_ISpecifyPropertyPages = guidOf("{6B1E0024-7A3C-4D2E-9F10-5E4B3C2A1D00}");

} // namespace tenbrace
