#pragma once

#include "meter/link_error.h"

#include <QString>

// vendrilctl's words for a failed exchange, made from the fault's values alone: the program's
// windows word the same failures in their own language, and none of that text reaches here.
namespace ctl {

// "COM3 (/dev/ttyS2): no such device (No such file or directory)", with a hint where the
// remedy is known.
QString portFailureText(const meter::PortFailure& failure);

// The fault, then what the port said or how much of the reply came:
// "the reply broke off: 5 of 7 bytes came".
QString linkFailureText(const meter::LinkError& error);

} // namespace ctl
