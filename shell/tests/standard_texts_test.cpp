/*
 * Drives the windows with Qt's Russian translation installed and checks which texts it reaches:
 * the Cancel button of the clearing warning takes it, the login window's captions do not. The
 * fixture installs the translator and stores the settings before the run starts, so both are in
 * place when the windows first come up.
 */
#include "meter/serial_comm.h"
#include "shell/meter_writing.h"
#include "ui/standard_texts.h"
#include "ui/testing/open_message_box.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>

// Vendril's windows with Qt's Russian installed, as the program starts them.
namespace shell::testing {
namespace {

class StandardTextsInTheWindows : public WindowFixture {
protected:
    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in, so without this wrapper the
        // set-up would go on after the base's had failed.
        ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
        russian = ui::installRussianStandardTexts();
        ASSERT_TRUE(russian) << "no qtbase_ru.qm in " << ui::qtTranslationsFolder().toStdString();
        storeSettings({1, 1, 2, 1, 1, 2, 2}); // clearing allowed
        writing.connectButtons();
        startToMainWindow();
    }

    void TearDown() override
    {
        // TearDown runs even when SetUp stopped at an assertion, so the pointer may still be null
        // here.
        if (russian) {
            QCoreApplication::removeTranslator(russian);
            delete russian;
        }
        WindowFixture::TearDown();
    }

    QTranslator* russian = nullptr;
    meter::SerialComm comm;
    // Declared after comm because members are built in order and this one is given comm.
    MeterWriting writing{windows.Form2, comm};
};

TEST_F(StandardTextsInTheWindows, ClearWarningOffersQtsRussianCancel)
{
    // The fixture's recording service answers boxes itself; with it set aside, a real QMessageBox
    // opens whose button texts can be read.
    ui::setMessageBoxService(nullptr);
    QString prompt, cancel;
    // Registered before the click that opens the box.
    ui::testing::onNextMessageBox([&](QMessageBox& box) {
        prompt = box.text();
        cancel = box.button(QMessageBox::Cancel)->text();
        box.button(QMessageBox::Cancel)->click();
    });
    click(main().CLR);
    ui::setMessageBoxService(&messages);
    EXPECT_EQ(prompt, QStringLiteral("Счетчик будет обнулен!"));
    EXPECT_EQ(cancel, QStringLiteral("Отмена"));
    EXPECT_TRUE(messages.shown.isEmpty()) << "cancelled: nothing more is shown";
}

// The login window words its texts in English itself; Qt's translation leaves them alone.
TEST_F(StandardTextsInTheWindows, LoginWindowKeepsItsOwnTexts)
{
    click(main().ChengSetting);
    ASSERT_TRUE(windows.frmLogin.isVisible());
    LoginControls& login = windows.frmLogin.controls();
    EXPECT_EQ(windows.frmLogin.widget()->windowTitle(), QStringLiteral("Security"));
    EXPECT_EQ(login.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(login.cmdCancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(login.lblUserName->text(), QStringLiteral("&User Name:"));
    EXPECT_EQ(login.lblPassword->text(), QStringLiteral("&Password:"));
    EXPECT_EQ(main().CLR->text(), QStringLiteral("Обнулить"));
}

} // namespace
} // namespace shell::testing
