#pragma once

#include "journal/consumption.h"

#include <QString>

#include <vector>

// The consumption and billing sheets as vendrilctl prints them and the journal window exports
// them: one function for both, so that a sheet saved from the window is the one the command
// gives.
namespace journal {

enum class Sheet {
    // Per meter and period: the energy of each register and the times of the readings used.
    Consumption,
    // Per meter, for one period: the registers at its start and end and the energy between.
    Billing,
};

enum class SheetFormat { Text, Csv, Json };

// The whole sheet: text for people, CSV with a header (columns named as the flattened JSON
// paths: energy_kwh.total), or a JSON array with numbers as numbers.
QString sheetText(Sheet sheet, SheetFormat format, PeriodKind kind,
                  const std::vector<ConsumptionRow>& rows);

} // namespace journal
