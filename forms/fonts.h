#pragma once
// Fonts of the designs on this desktop. The designs name "MS Sans Serif", which Linux
// desktops do not have; it is drawn in Liberation Sans Narrow, whose metrics let every stored
// caption fit its stored rectangle. Sizes in points become pixels at 96 per inch, the
// density the stored twips assume (15 twips a pixel).

#include "design/design.h"

#include <QFont>
#include <QString>

namespace forms {

inline constexpr const char* kDesignSansFace = "MS Sans Serif";
inline constexpr const char* kDesignSansSubstitute = "Liberation Sans Narrow";

QFont fontFor(const design::FontSpec& spec);

// The font of a control or page that stores none and whose page stores none either.
QFont defaultFont();

} // namespace forms
