#pragma once

namespace shell {

// Names the program to the desktop: its menu entry (vendril.desktop), so that a dock groups its
// windows under that entry, and the window icon of every window: the installed theme icon, or
// the copy built into the program where none is installed.
void setApplicationIdentity();

} // namespace shell
