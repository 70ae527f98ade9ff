#pragma once

#include "ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

struct AppWindows;

struct LoginControls {
    QLabel* lblUserName = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// frmLogin, "Security": the login that unlocks the settings panel of the main window. The
// check itself is in settings_lock.h.
class LoginWindow : public ui::Form<LoginControls> {
public:
    explicit LoginWindow(AppWindows& windows);

protected:
    QWidget* createWidgets() override;
    void onLoad() override;
    void onUnload() override;

private:
    AppWindows& windows_;
};

} // namespace shell
