// What the anchor layout needs of a host's forms and picture boxes.
//
// Everything but the type tests and the resize subscriptions is late-bound through IDispatch
// by member name (see late_bound.h); a host offers these members on its objects:
//
//   form / picture box   `Width`, `Height`  get: the outer size, a number variant (VT_I2,
//                                           VT_I4, VT_R4 or VT_R8): a form's in twips, a
//                                           picture box's in its container's units
//   form / picture box   `ScaleMode`        get, optional: the units of its client area, a
//                                           number variant (1 twips, 0 a user scale, 3 pixels,
//                                           ...); missing or 1: the layout works in twips
//   form / picture box   `ScaleWidth`,      get, optional (needed for a ScaleMode other than 1):
//                        `ScaleHeight`      the size of its client area in those units, a
//                                           number variant
//   picture box          `Parent`           get: VT_DISPATCH, the form that holds it (a new
//                                           reference the caller releases)
//   form                 `Controls`         get: VT_DISPATCH, the collection of the form's controls
//   Controls collection  `Item`             get or method, one VT_BSTR argument (the name as
//                                           given, unchanged): VT_DISPATCH, the control of that
//                                           name; no such control: a failure code (any, e.g.
//                                           DISP_E_MEMBERNOTFOUND) and VT_EMPTY
//   every control        `Left`, `Top`,     get: a number variant in its container's units,
//                        `Width`, `Height`  relative to that container; put: accepts VT_I2, VT_I4,
//                                           VT_R4 and VT_R8 (fractions rounded by the host),
//                                           negative `Left` / `Top` included
//
// The type tests: a form answers QueryInterface(IID_IHostForm) and a picture box answers
// QueryInterface(IID_IHostPictureBox); every other object answers E_NOINTERFACE to both.
// The interface handed out is the object's resize subscription point.
#pragma once

#include "tenbrace/com.h"

namespace tenbrace {

// Receives the resize notifications of one container.
struct IResizeSink : IUnknown {
    // Called after the container's size has changed, on the user-interface thread. The
    // return value is ignored by the container.
    virtual HRESULT OnResize() = 0;
};

inline constexpr IID IID_IResizeSink = guidOf("{6B1E0010-7A3C-4D2E-9F10-5E4B3C2A1D00}");

// The subscription point of a form or picture box.
struct IResizeNotify : IUnknown {
    // Subscribes `sink` (the container AddRefs it until Unadvise) and gives a cookie, never 0.
    // Null sink or cookie: E_POINTER.
    virtual HRESULT Advise(IResizeSink* sink, std::uint32_t* cookie) = 0;
    // Ends the subscription of `cookie` and releases its sink. Unknown cookie: E_INVALIDARG.
    // A sink may unadvise from inside its own OnResize.
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;
};

// A form: the same vtable as IResizeNotify under its own interface id, so that asking for it
// is the type test.
struct IHostForm : IResizeNotify {};
// A picture box, likewise.
struct IHostPictureBox : IResizeNotify {};

inline constexpr IID IID_IResizeNotify = guidOf("{6B1E0011-7A3C-4D2E-9F10-5E4B3C2A1D00}");
inline constexpr IID IID_IHostForm = guidOf("{6B1E0012-7A3C-4D2E-9F10-5E4B3C2A1D00}");
inline constexpr IID IID_IHostPictureBox = guidOf("{6B1E0013-7A3C-4D2E-9F10-5E4B3C2A1D00}");

inline constexpr char16_t kMemberParent[] = u"Parent";
inline constexpr char16_t kMemberControls[] = u"Controls";
inline constexpr char16_t kMemberItem[] = u"Item";
inline constexpr char16_t kMemberLeft[] = u"Left";
inline constexpr char16_t kMemberTop[] = u"Top";
inline constexpr char16_t kMemberWidth[] = u"Width";
inline constexpr char16_t kMemberHeight[] = u"Height";
inline constexpr char16_t kMemberScaleMode[] = u"ScaleMode";
inline constexpr char16_t kMemberScaleWidth[] = u"ScaleWidth";
inline constexpr char16_t kMemberScaleHeight[] = u"ScaleHeight";

} // namespace tenbrace
