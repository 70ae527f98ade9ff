#include "app_windows.h"

namespace shell {

AppWindows::AppWindows(RandomSource& random)
    : Form1(*this, random), Form2(*this), frmAbout(), frmLogin(*this)
{}

void startRun(AppWindows& windows)
{
    windows.Form1.show();
}

} // namespace shell
