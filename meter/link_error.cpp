/*
 * Joins the fixed failure heading and any error detail into one text.
 */
#include "link_error.h"

namespace meter {

QString linkErrorText(const LinkError& error)
{
    QString text = QStringLiteral("Ошибка связи!");
    if (!error.detail.isEmpty())
        text += QLatin1Char('\n') + error.detail;
    return text;
}

} // namespace meter
