// The class factories of Anchorel and BoundControls.
#pragma once

#include "tenbrace/class_factory.h"

namespace tenbrace {

// The factory of `clsid` as interface `iid` in *out; CLASS_E_CLASSNOTAVAILABLE and a null *out
// for a class the library does not hold.
HRESULT getClassObject(const CLSID& clsid, const IID& iid, void** out);

} // namespace tenbrace
