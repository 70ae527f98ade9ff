#pragma once

#include "journal/consumption.h"
#include "journal/consumption_sheet.h"
#include "journal/filter.h"
#include "journal/store.h"

#include <QString>
#include <QTextStream>

#include <optional>

// `vendrilctl journal --consumption` and `--billing`: the sheets of the energy the journal's
// readings show.
namespace ctl {

struct SheetRequest {
    journal::Sheet sheet = journal::Sheet::Consumption;
    journal::PeriodKind kind = journal::PeriodKind::Day;
};

// "day", "week", "month".
std::optional<journal::PeriodKind> periodKindOf(const QString& name);
// A month, "2026-11", as the local span of a billing period; none for anything else.
std::optional<journal::Period> billingMonth(const QString& text);

// Prints the sheet of the readings `filter` lets through. Returns the exit status.
int printSheet(journal::Store& store, const journal::Filter& filter, const SheetRequest& request,
               journal::SheetFormat format, QTextStream& out, QTextStream& err);

} // namespace ctl
