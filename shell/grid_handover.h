#pragma once

#include "meter/current_data.h"
#include "tariff/form3_members.h"

#include <cstdint>

// How a current-data reading reaches the tariff grid: the grid starts from its members, which
// the reading fills whether the grid is open or not.
namespace shell {

// The day byte MyTarif was handed last as the days were shown, Monday first: Sunday's. The
// main window keeps it as its MyTarif input l.
std::uint8_t lastShownDayByte(const meter::CurrentData& data);

// Mo..Su as decimal text, s1..s4 the names of the last day shown (zone 4 first); the
// grid's other members stay as they were.
void handToForm3(const meter::CurrentData& data, tariff::Form3Members& form3);

// Takes back what handToForm3 gave when the reading failed: Mo..Su and s1..s4 empty again, as
// before any reading, so the grid starts with every zone on T1 and not from another meter's
// schedule.
void forgetHandover(tariff::Form3Members& form3);

} // namespace shell
