#pragma once

#include <QString>

// The windows' words for a port the program may not have: another program holds it, or the
// user may not open the device. Made from values alone, never from the system's own words,
// which are English and call a held port a permission error.
namespace meter {

// "порт занят другой программой: minicom (pid 4242)"; without the holder where the system
// does not name it.
QString busyPortText(const QString& holder);

// "нет прав на устройство", with the group to join where that is the remedy; groupToJoin is
// empty where it is not.
QString forbiddenDeviceText(const QString& groupToJoin);

} // namespace meter
