#include "translation/run_language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace translation {

bool speaksRussian(const QLocale& locale)
{
    return locale.language() == QLocale::Russian;
}

bool installRunLanguage(const QString& program)
{
    if (!speaksRussian(QLocale::system()))
        return true;
    // Owned by the application, so that it outlives every message of the run.
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    if (!catalogue->load(QStringLiteral(":/i18n/%1_ru.qm").arg(program))) {
        delete catalogue;
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    return true;
}

} // namespace translation
