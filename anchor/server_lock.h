// What keeps the library loaded: live objects and LockServer locks (DllCanUnloadNow).
#pragma once

namespace tenbrace::server {

void objectCreated();
void objectDestroyed();
void lock();
void unlock();
// True while no object and no lock is alive.
bool canUnload();

} // namespace tenbrace::server
