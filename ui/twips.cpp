/*
 * Converts between twips and whole pixels, asking the primary screen for its DPI on each call and
 * taking the two axes separately.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ui {

namespace {

constexpr double kFallbackDpi = 96.0;

double dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : kFallbackDpi;
}

double dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : kFallbackDpi;
}

int toPixels(int twips, double dpi)
{
    // Rounds to the nearest pixel: at 96 DPI, 2300 twips are 153.33 pixels and give 153, which
    // toTwips() turns into 2295.
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

int toTwips(int pixels, double dpi)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpi));
}

} // namespace

int twipsToPixelsX(int twips)
{
    return toPixels(twips, dpiX());
}

int twipsToPixelsY(int twips)
{
    return toPixels(twips, dpiY());
}

int pixelsToTwipsX(int pixels)
{
    return toTwips(pixels, dpiX());
}

int pixelsToTwipsY(int pixels)
{
    return toTwips(pixels, dpiY());
}

QRect twipsRect(int left, int top, int width, int height)
{
    // Each number is rounded by itself, so equal widths stay equal wherever the control stands,
    // though a right edge can differ by a pixel from its own conversion.
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                 twipsToPixelsY(height));
}

} // namespace ui
