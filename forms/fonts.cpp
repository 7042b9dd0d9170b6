/*
 * Turns a stored font record into a Qt font and swaps the designs' sans face for its substitute.
 */
#include "forms/fonts.h"

#include <cmath>

namespace forms {

namespace {
// Style flag bits as the font records store them.
constexpr std::uint8_t kItalic = 0x02;
constexpr std::uint8_t kUnderline = 0x04;
constexpr std::uint8_t kStrikeOut = 0x08;

QString familyFor(const QString& face) {
    return face.compare(QLatin1String(kDesignSansFace), Qt::CaseInsensitive) == 0
               ? QString::fromLatin1(kDesignSansSubstitute)
               : face;
}
} // namespace

QFont fontFor(const design::FontSpec& spec) {
    QFont font(familyFor(spec.face));
    // Example: 8.25 points times 96/72 is 11 pixels; a size that rounds below 1 still gets 1
    // pixel.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.points() * 96.0 / 72.0))));
    // Stored weights are clamped to 1 to 1000, the range QFont accepts.
    font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(spec.weight, 1, 1000)));
    font.setItalic(spec.style & kItalic);
    font.setUnderline(spec.style & kUnderline);
    font.setStrikeOut(spec.style & kStrikeOut);
    return font;
}

QFont defaultFont() {
    design::FontSpec spec;
    spec.face = QString::fromLatin1(kDesignSansFace);
    spec.size = 82500; // 8.25 points
    spec.weight = 400;
    return fontFor(spec);
}

} // namespace forms
