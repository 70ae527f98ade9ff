/*
 * Builds the login dialog and ties it to the login steps, which are free functions outside the
 * class. A click on OK goes to submitLogin, a click on Cancel to cancelLogin, and the unload of
 * the window to returnFromLogin. The window compares no name or password itself; it passes on its
 * AppWindows reference, which must outlive it.
 */
#include "login_window.h"

#include "shell/app_windows.h"
#include "shell/settings_lock.h"
#include "ui/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

namespace {

constexpr int kWidth = 3750;
constexpr int kHeight = 1545;

} // namespace

LoginWindow::LoginWindow(AppWindows& windows) : Form(QStringLiteral("frmLogin")), windows_(windows)
{}

QWidget* LoginWindow::createWidgets()
{
    using ui::makeControl;
    using ui::place;
    auto& c = newControls();
    QWidget* top = ui::newFixedDialog(QStringLiteral("Security"));

    c.txtUserName = makeControl<QLineEdit>(top, "txtUserName");
    c.txtUserName->setToolTip(QStringLiteral("введите имя пользователя"));
    place(c.txtUserName, 1290, 135, 2325, 300);
    c.lblUserName = makeControl<QLabel>(top, "lblUserName", QStringLiteral("&User Name:"));
    ui::labelFor(c.lblUserName, c.txtUserName);
    // Starts 15 lower than its box and is 30 less high, so both are centred on 285; the password
    // row repeats this around 675.
    place(c.lblUserName, 105, 150, 1080, 270);

    c.txtPassword = makeControl<QLineEdit>(top, "txtPassword");
    c.txtPassword->setToolTip(QStringLiteral("введите пароль"));
    ui::setPasswordChar(c.txtPassword, QLatin1Char('*'));
    place(c.txtPassword, 1290, 525, 2325, 300);
    c.lblPassword = makeControl<QLabel>(top, "lblPassword", QStringLiteral("&Password:"));
    ui::labelFor(c.lblPassword, c.txtPassword);
    place(c.lblPassword, 105, 540, 1080, 270);

    c.cmdOK = makeControl<QPushButton>(top, "cmdOK", QStringLiteral("OK"));
    place(c.cmdOK, 495, 1020, 1140, 390);
    c.cmdCancel = makeControl<QPushButton>(top, "cmdCancel", QStringLiteral("Cancel"));
    place(c.cmdCancel, 2100, 1020, 1140, 390);
    setDefaultButton(c.cmdOK);
    setCancelButton(c.cmdCancel);
    QObject::connect(c.cmdOK, &QPushButton::clicked, [this] { submitLogin(windows_); });
    QObject::connect(c.cmdCancel, &QPushButton::clicked, [this] { cancelLogin(windows_); });

    ui::setDesignSize(top, kWidth, kHeight);
    ui::centreOnScreen(top);
    return top;
}

// Empties both boxes, so a load never starts with text from an earlier login.
void LoginWindow::onLoad()
{
    controls().txtUserName->clear();
    controls().txtPassword->clear();
}

// The return hangs on the unload and not on a button handler, so it does not depend on which
// button was clicked.
void LoginWindow::onUnload()
{
    returnFromLogin(windows_);
}

} // namespace shell
