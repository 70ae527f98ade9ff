#pragma once

#include "meter/command_descriptor.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>

namespace meter {

inline constexpr std::uint8_t kReadCurrentDataCommand = kCurrentDataRead.code;
inline constexpr int kCurrentDataSize = kCurrentDataRead.replySize;

// The current-data block decoded into what the main window shows; the tariff grid takes its
// values from the day-schedule bytes.
struct CurrentData {
    std::array<QString, 4> TimeT; // TimeT1..TimeT4, "07:30"
    QString TarAll;               // total energy, kWh
    std::array<QString, 4> Tar;   // Tar1..Tar4
    std::array<QString, 7> Text;  // Text1 (Monday) .. Text7 (Sunday), "T1-T2-T3-T4"
    // The day-schedule bytes as the block holds them, Sunday first.
    std::array<std::uint8_t, 7> dayBytes{};
};

// Decodes the 64-byte reply; energy uses `locale`'s decimal separator (pass QLocale() for
// the user's settings). Bytes missing from a shorter array read as 0.
CurrentData decodeCurrentData(const QByteArray& reply64, const QLocale& locale);

// A register's value in kWh as the operator sees it: shortest decimal text, no grouping,
// no separator for a whole number ("123456,7", "1234").
QString energyText(double kWh, const QLocale& locale);

} // namespace meter
