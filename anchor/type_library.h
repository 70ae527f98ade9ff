// The `Tenbrace` type library, held in the library itself: the classes Anchorel and
// BoundControls with their interfaces, reachable from the objects' IDispatch::GetTypeInfo.
#pragma once

#include "tenbrace/dispatch.h"

namespace tenbrace {

// The library's help string, also its name.
inline constexpr char16_t kTypeLibraryName[] = u"Tenbrace";

// The shared type library (AddRef'ed; every reference keeps the library loaded).
ITypeLib* tenbraceTypeLib();

// The type information of `guid` (a class or an interface of the library), AddRef'ed, or
// nullptr.
ITypeInfo* tenbraceTypeInfo(const GUID& guid);

} // namespace tenbrace
