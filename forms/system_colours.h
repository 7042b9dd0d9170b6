#pragma once
// System colours (&H800000nn) come from the desktop's palette. One table maps every number
// from 0 to 24 to a palette role, so a page drawn on any desktop takes that desktop's colours.

#include "design/colour.h"

#include <QColor>
#include <optional>

namespace forms {

// The screen colour of a stored colour; nothing for a system colour above 24.
std::optional<QColor> resolveColour(design::Colour colour);

// For colours already known to resolve (checked when they were stored).
QColor screenColour(design::Colour colour);

} // namespace forms
