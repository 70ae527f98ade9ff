#pragma once

#include <QtGlobal>

// Conversion between the form file's twips (1/1440 inch) and widget pixels at the
// screen's logical DPI: 15 twips per pixel at 96 DPI.
namespace host {

class Twips {
public:
    explicit Twips(double logicalDpi = 96.0)
        : twipsPerPixel_(1440.0 / (logicalDpi > 0 ? logicalDpi : 96.0))
    {}

    double twipsPerPixel() const { return twipsPerPixel_; }
    int toPixels(qint64 twips) const { return qRound(double(twips) / twipsPerPixel_); }
    qint32 toTwips(int pixels) const { return qint32(qRound64(pixels * twipsPerPixel_)); }

private:
    double twipsPerPixel_;
};

} // namespace host
