#pragma once

#include <QRect>

// Window and control geometry is designed in twips, 1/1440 inch, so a window keeps its
// proportions on any screen. These convert through the primary screen's logical DPI
// (96 DPI when there is no screen yet): 15 twips per pixel at 96 DPI.
namespace ui {

inline constexpr int kTwipsPerInch = 1440;

int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

// A rectangle given in twips (left, top, width, height), in pixels.
QRect twipsRect(int left, int top, int width, int height);

} // namespace ui
