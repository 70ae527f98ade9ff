#include "journal/window/record_texts.h"

#include "journal/record_commands.h"
#include "meter/outcome.h"

#include <QCoreApplication>
#include <QTranslator>

namespace journal {

namespace {

QString titleText(const char* title, const QString& code)
{
    return title ? QCoreApplication::translate("vendril_journal", title) : code;
}

} // namespace

void installRecordTexts()
{
    static bool installed = false;
    if (installed)
        return;
    // Owned by the application, so that it outlives every window.
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    if (catalogue->load(QStringLiteral(":/i18n/vendril_journal_ru.qm"))) {
        QCoreApplication::installTranslator(catalogue);
        installed = true;
    } else {
        delete catalogue;
    }
}

QString commandText(const QString& code)
{
    return titleText(recordCommandTitle(code), code);
}

QString outcomeText(const QString& code)
{
    return titleText(meter::outcomeTitle(code), code);
}

} // namespace journal
