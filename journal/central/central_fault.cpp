#include "journal/central/central_fault.h"

namespace journal::central {

CentralFault faultOf(const QSqlError& error, bool connecting)
{
    const QString text = error.text();
    const QString state = error.nativeErrorCode();
    // libpq's own words: an opening gives no SQLSTATE.
    if (connecting || state.isEmpty()) {
        if (text.contains(QLatin1String("authentication failed")) ||
            text.contains(QLatin1String("no password supplied")) ||
            text.contains(QLatin1String("no pg_hba.conf entry")))
            return CentralFault::LoginRefused;
        if (text.contains(QLatin1String("does not exist")))
            return CentralFault::NotInitialised;
        return connecting ? CentralFault::Unreachable : CentralFault::Interrupted;
    }
    const QString category = state.left(2);
    if (category == QLatin1String("08") || state.startsWith(QLatin1String("57P")))
        return CentralFault::Interrupted;
    if (category == QLatin1String("28"))
        return CentralFault::LoginRefused;
    if (category == QLatin1String("53"))
        return CentralFault::ServerFull;
    if (category == QLatin1String("23"))
        return CentralFault::RecordRefused;
    if (state == QLatin1String("42501"))
        return CentralFault::NotPermitted;
    if (state == QLatin1String("42P01") || state == QLatin1String("3F000"))
        return CentralFault::NotInitialised;
    return CentralFault::Failed;
}

Failure failureOf(const QSqlError& error, bool connecting)
{
    return {faultOf(error, connecting), error.text().trimmed()};
}

} // namespace journal::central
