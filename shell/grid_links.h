#pragma once

#include "tariff/grid_window.h"

namespace shell {

class MainWindow;
class MeterWriting;

// What the tariff grid window needs of the main window: its switching times and MyTarif
// input, its enabling and focus, and the schedule send. The main window may already be gone
// when the grid unloads at the end of the run; it is then left alone, not loaded again.
tariff::GridLinks gridLinks(MainWindow& form2, MeterWriting& writing);

} // namespace shell
