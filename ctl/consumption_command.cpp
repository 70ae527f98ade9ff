#include "ctl/consumption_command.h"

#include "ctl/exit_status.h"
#include "ctl/user_text.h"
#include "journal/consumption_query.h"

namespace ctl {

std::optional<journal::PeriodKind> periodKindOf(const QString& name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("day"))
        return journal::PeriodKind::Day;
    if (lower == QLatin1String("week"))
        return journal::PeriodKind::Week;
    if (lower == QLatin1String("month"))
        return journal::PeriodKind::Month;
    return std::nullopt;
}

std::optional<journal::Period> billingMonth(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QDate first = QDate::fromString(trimmed, QStringLiteral("yyyy-MM"));
    if (!first.isValid() || trimmed.size() != 7)
        return std::nullopt;
    return journal::periodAt(first.startOfDay(), journal::PeriodKind::Month,
                             QTimeZone::systemTimeZone());
}

int printSheet(journal::Store& store, const journal::Filter& filter, const SheetRequest& request,
               journal::SheetFormat format, QTextStream& out, QTextStream& err)
{
    const auto rows = journal::consumption(store, filter, request.kind);
    if (!rows.ok()) {
        err << "vendrilctl: journal " << store.path() << ": "
            << systemReason(rows.error, UserText::tr("the journal cannot be read")) << '\n';
        return BadInput;
    }
    out << journal::sheetText(request.sheet, format, request.kind, *rows.value);
    return Done;
}

} // namespace ctl
