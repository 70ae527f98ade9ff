#pragma once

#include "shell/settings/login_check.h"
#include "shell/settings/settings_file.h"

#include <QString>

class QCheckBox;

// The settings lock: the panel "Настройки" of the main window stays disabled until the login
// window accepts the user name and password kept in the settings file; "Изменить" locks it
// again and applies the switches to the buttons they guard. Every switch and port change is
// written to the settings file at once.
namespace shell {

struct AppWindows;
class MainWindow;

// ChengSetting click: shows the login window over the disabled main window.
void openLogin(AppWindows& windows);
// cmdOK click on the login window: unlocks the panel, or reports the wrong entry and unloads
// the login window.
void submitLogin(AppWindows& windows);
// cmdCancel click on the login window.
void cancelLogin(AppWindows& windows);
// The login window's unload: the main window comes back with the focus on MyRead.
void returnFromLogin(AppWindows& windows);
// change click: locks the panel and applies the switches.
void lockSettingsPanel(AppWindows& windows);

// Click of a switch box: stores 1 (ticked) or 2 (clear) in member and in its header field,
// then rewrites the settings file.
void storeSwitch(MainWindow& main, const QCheckBox* box, qint16& member, HeaderField field);
// Click of port option n: stores n as the port and rewrites the settings file.
void storePort(MainWindow& main, int n);

} // namespace shell
