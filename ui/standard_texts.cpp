/*
 * Finds Qt's installed translations and puts the Russian one into use for the whole application.
 */
#include "ui/standard_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* installRussianStandardTexts(const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Loads before installing, so a failure leaves the application's translators as they were.
    if (!translator->load(QStringLiteral("qtbase_ru"), folder)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace ui
