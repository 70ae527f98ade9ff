/*
 * Guards the settings panel of the main window. openLogin() disables Form2 while the login window
 * is up, and submitLogin() or returnFromLogin() enables it again. lockSettingsPanel() undoes an
 * accepted login and passes the ticks on to the controls they guard. storeSwitch() and storePort()
 * keep a member, its header field and the file in step.
 */
#include "settings_lock.h"

#include "shell/app_windows.h"
#include "ui/message_box.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

namespace {

void reportWrongEntry(AppWindows& windows, const QString& prompt)
{
    ui::msgBox(prompt, ui::MessageKind::Critical, QStringLiteral("Error!"));
    windows.frmLogin.unload();
}

} // namespace

void openLogin(AppWindows& windows)
{
    windows.frmLogin.show();
    windows.Form2.setEnabled(false);
    LoginControls& login = windows.frmLogin.controls();
    // The user name is emptied here, but not the password; lockSettingsPanel() clears that one.
    login.txtUserName->clear();
    login.txtUserName->setFocus();
}

void submitLogin(AppWindows& windows)
{
    LoginControls& login = windows.frmLogin.controls();
    switch (
        checkLogin(windows.Form2.settings, login.txtUserName->text(), login.txtPassword->text())) {
    case LoginResult::WrongUserName:
        reportWrongEntry(windows, QStringLiteral("Wrong UserName!"));
        return;
    case LoginResult::WrongPassword:
        reportWrongEntry(windows, QStringLiteral("Wrong Password!"));
        return;
    case LoginResult::Accepted:
        break;
    }

    MainControls& main = windows.Form2.controls();
    // Enabling a parent does not revive a Qt child that was disabled by its own call, so the boxes
    // are enabled one by one.
    main.Frame7->setEnabled(true);
    main.CheckRead->setEnabled(true);
    main.CheckData->setEnabled(true);
    main.CheckCLR->setEnabled(true);
    main.change->setVisible(true);
    // Only hidden: opening it again shows the password still typed.
    windows.frmLogin.hide();
    // A disabled window cannot take the focus, so this has to precede setFocus().
    windows.Form2.setEnabled(true);
    windows.Form2.setFocus();
}

void cancelLogin(AppWindows& windows)
{
    windows.frmLogin.unload();
    returnFromLogin(windows);
}

void returnFromLogin(AppWindows& windows)
{
    // Leaving the program unloads the login window too; the main window must not be loaded
    // again for it.
    if (!windows.Form2.isLoaded())
        return;
    windows.Form2.setEnabled(true);
    windows.Form2.controls().MyRead->setFocus();
}

void lockSettingsPanel(AppWindows& windows)
{
    MainControls& main = windows.Form2.controls();
    main.change->setVisible(false);
    main.Frame7->setEnabled(false);
    main.ChengSetting->setEnabled(true);
    windows.frmLogin.controls().txtPassword->clear();

    const bool tariffs = main.CheckRead->isChecked();
    main.Frame2->setEnabled(tariffs);
    main.TarEdit->setEnabled(tariffs);
    main.QwData->setEnabled(main.CheckData->isChecked());
    main.CLR->setEnabled(main.CheckCLR->isChecked());
}

void storeSwitch(MainWindow& main, const QCheckBox* box, qint16& member, HeaderField field)
{
    member = box->isChecked() ? 1 : 2;
    // Both copies must be set before MyReader() writes the file, or this click would miss the
    // write.
    main.settings.SettingsHeader[field] = static_cast<char>(member);
    main.MyReader();
}

void storePort(MainWindow& main, int n)
{
    main.com = static_cast<qint16>(n);
    // The byte holds the number itself: port 3 is stored as the value 3, not as the digit '3'.
    main.settings.SettingsHeader[ComField] = static_cast<char>(n);
    main.MyReader();
}

} // namespace shell
