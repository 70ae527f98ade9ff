#pragma once

#include "journal/consumption.h"

#include <QByteArrayView>

#include <optional>

// The registers read straight from the opening of a reading's values as the journal keeps their
// JSON, {"energy_kwh":{"t1":…,"t2":…,"t3":…,"t4":…,"total":…},…}, without taking the whole
// document apart: what a count over millions of readings can afford.
namespace journal {

// All five registers, in kRegisterKeys' order; none where the text does not open so, or lacks
// one (the caller then reads the whole document).
std::optional<RegisterValues> registersOfHead(QByteArrayView json);

} // namespace journal
