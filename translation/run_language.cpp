#include "translation/run_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace translation {

namespace {

bool russianRun = false;

} // namespace

bool installRunLanguage(const QString& program)
{
    if (QLocale::system().language() != QLocale::Russian)
        return true;
    // The platform layer's texts (a refused file's kind) come with every program's own.
    for (const QString& name : {program, QStringLiteral("platform")}) {
        // Owned by the application, so that it outlives every message of the run.
        auto* catalogue = new QTranslator(QCoreApplication::instance());
        if (!catalogue->load(QStringLiteral(":/i18n/%1_ru.qm").arg(name))) {
            delete catalogue;
            return false;
        }
        QCoreApplication::installTranslator(catalogue);
    }
    russianRun = true;
    return true;
}

bool systemTextFitsRun()
{
    if (russianRun)
        return false;
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    const QString name = QString::fromLatin1(messages ? messages : "C");
    return name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
           name == QLatin1String("POSIX") || name.startsWith(QLatin1String("en"));
}

} // namespace translation
