/*
 * Checks the button texts of a real Qt message box with and without the Russian translation. Each
 * test opens the box through msgBox(), with a callback prepared beforehand to read the buttons and
 * answer it.
 */
#include "ui/message_box.h"
#include "ui/standard_texts.h"
#include "ui/testing/open_message_box.h"

#include <QAbstractButton>
#include <QDir>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace ui {
namespace {

struct Buttons {
    QString ok;
    QString cancel;
};

// Opens Qt's own OK/Cancel box through msgBox and answers it with Cancel.
Buttons buttonsOfAnOkCancelBox()
{
    Buttons seen;
    // Must come before msgBox(), which blocks: the polling timer fires inside the box's own event
    // loop. Capturing seen by reference holds because msgBox() returns only after this callback
    // has clicked Cancel.
    testing::onNextMessageBox([&seen](QMessageBox& box) {
        seen = {box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text()};
        box.button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(msgBox(QStringLiteral("Счетчик будет обнулен!"), MessageKind::OkCancel),
              AnswerCancel);
    return seen;
}

TEST(StandardTexts, MessageBoxButtonsSpeakRussian)
{
    QTranslator* russian = installRussianStandardTexts();
    ASSERT_TRUE(russian) << "no qtbase_ru.qm in " << qtTranslationsFolder().toStdString()
                         << " (Debian package qt6-translations-l10n, scripts/install-deps)";
    const Buttons buttons = buttonsOfAnOkCancelBox();
    EXPECT_EQ(buttons.ok, QStringLiteral("OK")); // Qt's Russian keeps it
    EXPECT_EQ(buttons.cancel, QStringLiteral("Отмена"));
    // Translators stay with the application beyond the test, so this one is taken out again;
    // otherwise the English test would see Russian buttons when it runs later.
    QCoreApplication::removeTranslator(russian);
    delete russian;
}

TEST(StandardTexts, WithoutTheTranslationTheRunGoesOnInEnglish)
{
    QTemporaryDir noTranslations;
    ASSERT_TRUE(noTranslations.isValid());
    // An existing but empty folder and a folder that does not exist must both give null.
    EXPECT_EQ(installRussianStandardTexts(noTranslations.path()), nullptr);
    EXPECT_EQ(installRussianStandardTexts(noTranslations.filePath(QStringLiteral("missing"))),
              nullptr);
    const Buttons buttons = buttonsOfAnOkCancelBox();
    EXPECT_EQ(buttons.ok, QStringLiteral("OK"));
    EXPECT_EQ(buttons.cancel, QStringLiteral("Cancel"));
}

} // namespace
} // namespace ui
