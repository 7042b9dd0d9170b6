#pragma once
// Twips (a twentieth of a printer's point) to logical pixels: 15 twips a pixel, as at 96
// pixels an inch. Qt's high-DPI scaling takes it from there.

#include "design/design.h"

#include <QRect>
#include <cmath>

namespace forms {

inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(std::int32_t twips) {
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

inline QRect twipsToPixels(const design::TwipsRect& r) {
    return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
                 twipsToPixels(r.height));
}

} // namespace forms
