#include "host/common_control_parts.h"

#include "host/classic_form_lexer.h"
#include "host/twips.h"

#include <QDate>

#include <cmath>

namespace host::controls {

QString text(const FormControl& c, const QString& key)
{
    return c.properties.value(key);
}

int number(const FormControl& c, const QString& key, int fallback)
{
    const auto n = classicNumber(c.properties.value(key));
    return n && std::abs(*n) < 2e9 ? int(*n) : fallback;
}

int length(const FormControl& c, const QString& key, int fallback)
{
    return std::clamp(number(c, key, fallback), 0, int(kMaxTwips));
}

bool flag(const FormControl& c, const QString& key, bool fallback)
{
    const auto n = classicNumber(c.properties.value(key));
    return n ? *n != 0 : fallback;
}

QStringList items(const FormControl& c, const QString& collection, const QString& countKey,
                  const QString& item)
{
    QStringList prefixes;
    const int count = std::min(number(c, collection + u'.' + countKey, 0), kMaxItems);
    for (int i = 1; i <= count; ++i) {
        // Some collections number their items Panel1, others ColumnHeader(1).
        for (const QString& prefix : {QStringLiteral("%1.%2%3.").arg(collection, item).arg(i),
                                      QStringLiteral("%1.%2(%3).").arg(collection, item).arg(i)}) {
            const auto it = std::find_if(c.properties.keyBegin(), c.properties.keyEnd(),
                                         [&](const QString& k) { return k.startsWith(prefix); });
            if (it != c.properties.keyEnd()) {
                prefixes.append(prefix);
                break;
            }
        }
        if (prefixes.size() < i)
            break;
    }
    return prefixes;
}

int pixels(const QWidget* w, qint64 twips)
{
    return Twips(w->logicalDpiX()).toPixels(twips);
}

std::optional<QDate> oleDate(const FormControl& c, const QString& key)
{
    const auto days = classicNumber(c.properties.value(key));
    // The classic runtime's dates run from the year 100 to 9999.
    if (!days || *days < -657434 || *days > 2958465)
        return std::nullopt;
    return QDate(1899, 12, 30).addDays(qint64(std::floor(*days)));
}

} // namespace host::controls
