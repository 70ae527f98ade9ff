#pragma once

#include "shell/about_window.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"

namespace ui {
class Window;
}

namespace shell {

class RandomSource;

// The window objects of the run. Each lives as long as this struct, whether its window is
// loaded or not; the windows reach each other through it.
struct AppWindows {
    // random draws the scrambling keys at the splash window's load; it must outlive the windows.
    explicit AppWindows(RandomSource& random);

    SplashWindow Form1;
    MainWindow Form2;
    AboutWindow frmAbout;
    LoginWindow frmLogin;
    // The tariff grid window, set by whoever makes one (it lives outside this struct and must
    // outlive it); leaving the program unloads it, and TarEdit shows it. Null: no grid window.
    ui::Window* Form3 = nullptr;
};

// Starts the run: loads and shows the splash window, whose load prepares the settings file.
void startRun(AppWindows& windows);

} // namespace shell
