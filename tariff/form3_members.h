#pragma once

#include <QString>

#include <cstdint>

namespace tariff {

// The public members of the tariff grid window. They outlive the window itself: the
// current-data reading fills them while the grid is closed, and the grid starts from them.
struct Form3Members {
    // Day-schedule bytes of the last reading as decimal text ("228").
    QString Mo, Tu, We, Th, Fr, Sa, Su;
    // Tariff names that MyTarif decoded last, top bits first: s1 is zone 4, s4 zone 1.
    QString s1, s2, s3, s4;
    // Tariff names handed to MyDayByte in the same order: A is zone 4, D zone 1.
    QString A, B, C, D;
    // The day-schedule byte MyDayByte produced last.
    std::int16_t v = 0;

    // Working values of MyTimeCheck. Input: ch, the two hour characters, and MI, the two
    // minute characters.
    QString ch;
    QString MI;
    // Output: the BCD hour byte for the first and for the second copy of the time (always
    // equal), the BCD minute byte and the minutes since midnight; not to be used when Damm is
    // set, which means the time does not exist.
    std::int16_t CH1L = 0;
    std::int16_t CH1 = 0;
    std::int16_t MI1 = 0;
    std::int16_t kk = 0;
    bool Damm = false;
};

} // namespace tariff
