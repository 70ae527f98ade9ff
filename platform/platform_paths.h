#pragma once

#include <QString>

// The one place that knows how Windows names map onto this machine.
// On Windows the names are used as they are. Elsewhere drive C is a folder under
// the user's data directory, and COMn is a device named by a link the user makes.
namespace platform {

// ${XDG_DATA_HOME:-$HOME/.local/share}/vendril, or the folder set for tests.
QString dataRoot();

// Points dataRoot() at another folder (tests use a temporary one); empty restores the default.
// configRoot() then is its folder config/, so that a test never reads or writes the user's own.
void setDataRootOverride(const QString& folder);

// ${XDG_CONFIG_HOME:-$HOME/.config}/vendril: what the user writes by hand, such as the meters
// file, apart from the data the programs keep.
QString configRoot();

// A path on drive C, such as "c:\windows\win.ini", as a local file name.
QString localPath(const QString& windowsPath);

// A path relative to a folder as a Windows program names it ("Forms\\frmMain.frm"), as a local
// relative path ("Forms/frmMain.frm"); empty for one that is absolute, names a drive, or leads
// out of the folder.
QString relativeLocalPath(const QString& windowsPath);

// Creates the folders that must exist before the file at localFile can be written.
// Returns false when they cannot be created.
bool makeParentFolders(const QString& localFile);

// The folder holding the COMn links: dataRoot()/dosdevices.
QString dosDevicesFolder();

// The device that serial port COMn (n from 1) opens: "COMn" on Windows; elsewhere
// the target of dosdevices/comn when that link exists, else /dev/ttyS(n-1).
QString serialDeviceName(int n);

// Whether the program's standard error goes to a terminal, where a line that is rewritten in
// place shows progress; in a file or a pipe it would be noise.
bool standardErrorIsTerminal();

} // namespace platform
