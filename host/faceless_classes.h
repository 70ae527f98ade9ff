#pragma once

#include <QStringView>

namespace host {

// Whether controls of this class (a common dialog, an image list, a socket, a serial port ...)
// have no face at run time: the designer shows them as an icon of its own and saves no size.
bool isFacelessClass(QStringView className);

} // namespace host
