// The identity of the Tenbrace library: its classes, interfaces, type library, ProgIDs and the
// dispatch ids of `_Anchorel`. These values are registered and stored in hosts' form files, so
// they never change.
#pragma once

#include "tenbrace/dispatch.h"

namespace tenbrace {

inline constexpr GUID LIBID_Tenbrace = guidOf("{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}");
inline constexpr CLSID CLSID_Anchorel = guidOf("{5E7B2232-3CFE-4553-9216-BFC75952BED6}");
inline constexpr CLSID CLSID_BoundControls = guidOf("{E71D3045-A296-4B61-BD12-74290EC01E62}");
// `_Anchorel`: the control's default, dual interface.
inline constexpr IID IID__Anchorel = guidOf("{FF8CB84F-0A75-4744-8E4B-A6FF7C3A2C37}");
// `__Anchorel`: the control's event interface, which has no members.
inline constexpr IID DIID___Anchorel = guidOf("{2BDBE58E-8472-4743-B1F2-543AE63EC094}");
// `_BoundControls`: the page's default interface, which has no members.
inline constexpr IID IID__BoundControls = guidOf("{0EF6C0C4-8B58-4DFD-BB7D-B11EA81ADF1E}");

inline constexpr char kProgIdAnchorel[] = "Tenbrace.Anchorel";
inline constexpr char kProgIdBoundControls[] = "Tenbrace.BoundControls";

inline constexpr std::uint32_t kTenbraceLcid = 1033;
inline constexpr std::uint16_t kTenbraceMajorVersion = 1;
inline constexpr std::uint16_t kTenbraceMinorVersion = 0;

// Dispatch ids of `_Anchorel`.
inline constexpr DISPID DISPID_BoundControls = 0x68030005;
inline constexpr DISPID DISPID_BoundTop = 0x68030004;
inline constexpr DISPID DISPID_BoundBottom = 0x68030003;
inline constexpr DISPID DISPID_BoundRight = 0x68030002;
inline constexpr DISPID DISPID_BoundLeft = 0x68030001;
inline constexpr DISPID DISPID_BoundContainer = 0x68030000;

} // namespace tenbrace
