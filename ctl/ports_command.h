#pragma once

#include "ctl/reading_output.h"

#include <QTextStream>

// ports: the serial lines this machine offers a meter, without opening any. First the COMn
// links of the dosdevices folder, by number, with what each points to and whether that is
// there; then the serial devices the system lists. One record each in JSON and CSV.
namespace ctl {

// Returns the exit status; listing cannot fail, an empty machine lists nothing.
int listPorts(Format format, QTextStream& out);

} // namespace ctl
