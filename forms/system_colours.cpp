#include "forms/system_colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace forms {

namespace {
struct SystemEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index = system colour number.
constexpr std::array<SystemEntry, design::SystemColour::Last + 1> kSystemTable{{
    {QPalette::Active, QPalette::Mid},             // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Window},          // 10 active border
    {QPalette::Inactive, QPalette::Window},        // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tooltip background
}};
} // namespace

std::optional<QColor> resolveColour(design::Colour colour) {
    if (!colour.isSystem())
        return QColor(colour.red(), colour.green(), colour.blue());
    const std::uint32_t index = colour.systemIndex();
    if (index > design::SystemColour::Last)
        return std::nullopt;
    const SystemEntry e = kSystemTable[index];
    return QGuiApplication::palette().color(e.group, e.role);
}

QColor screenColour(design::Colour colour) {
    return resolveColour(colour).value_or(QColor(Qt::black));
}

} // namespace forms
