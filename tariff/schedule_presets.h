#pragma once

#include <array>

// The grid window's four mode presets: the tariffs of zones 1..4 that every day gets, with the
// default switching times (kDefaultSwitchingTimes). The command-line writer offers the same.
namespace tariff {

struct SchedulePreset {
    std::array<const char*, 4> zones; // zone 1 first
    // Whether the grid lets the operator change cells and times after choosing it.
    bool editable;
};

inline constexpr std::array<SchedulePreset, 4> kSchedulePresets{{
    {{"T1", "T1", "T1", "T1"}, false},
    {{"T1", "T1", "T1", "T2"}, true},
    {{"T1", "T1", "T2", "T3"}, true},
    {{"T1", "T2", "T3", "T4"}, true},
}};

} // namespace tariff
