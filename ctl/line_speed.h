#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The line speeds a meter may be set to, as the speed buttons of the program number them
// (meter::PortChoice::rate, 1 for 600 .. 5 for 9600), and "auto": the speed found for the port
// before, or found now by asking at each speed in turn.
namespace ctl {

inline constexpr int kSlowestRate = 1;
inline constexpr int kFastestRate = 5;
// Not a speed button: the port's speed is to be found.
inline constexpr int kAutoRate = 0;

// 600 .. 9600 for a rate; 0 for auto.
int baudOf(int rate);

// The rate of "600" .. "9600", or kAutoRate for "auto" (any letter case) when `autoTaken`.
std::optional<int> rateOfSpeed(const QString& text, bool autoTaken);

// "600, 1200, 2400, 4800 and 9600"-style list of the speeds, as the messages name them.
QStringList speedNames();

} // namespace ctl
