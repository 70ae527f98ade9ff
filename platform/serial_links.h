#pragma once

#include <QString>

#include <vector>

// What names this machine gives its serial lines, for a listing: the COMn links of the
// dosdevices folder and the stable names the system keeps for USB adapters.
namespace platform {

struct ComLink {
    int number = 0;      // n of COMn
    QString target;      // what the link points to
    bool exists = false; // whether the target is there
};

// The COMn links in dosDevicesFolder(), by number; none on Windows, where COMn is the port itself.
std::vector<ComLink> comLinks();

// The name under /dev/serial/by-id that leads to the device, which stays the same when the
// adapter comes back on another ttyUSBn; empty when there is none (and on Windows).
QString serialByIdName(const QString& device);

// Whether the two names lead to one device that is there: a /dev/serial/by-id name and the
// ttyUSBn it points to, or a COMn link's target. Names of nothing are no one's device.
bool sameDevice(const QString& a, const QString& b);

} // namespace platform
