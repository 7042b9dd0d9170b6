/*
 * Checks colour composition and resolution, font choice and timer interval mapping in the forms
 * layer, each test standing alone. Colours are composed as 0x00BBGGRR with components clamped to
 * 0..255. Values with the top bit set are system colours read from the running application's
 * palette, and the others map straight to RGB. The font test fails when the substitute family is
 * not installed.
 */
#include "design/colour.h"
#include "forms/fonts.h"
#include "forms/system_colours.h"
#include "forms/timer_service.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using design::Colour;

TEST(Colour, ComponentsAreClampedAndComposedAsBlueGreenRed) {
    struct Case {
        int r, g, b;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {246, 0, 0, 0x000000F6},     {256, 4, 5, 0x000504FF}, {4, 4, 5, 0x00050404},
        {300, 300, 300, 0x00FFFFFF}, {-1, 0, 0, 0x00000000},  {0x12, 0x34, 0x56, 0x00563412},
    };
    for (const Case& c : cases)
        EXPECT_EQ(design::colourFromComponents(c.r, c.g, c.b).value, c.expected)
            << c.r << "," << c.g << "," << c.b;
}

TEST(Colour, StoredColoursShowExactlyAndSystemColoursFollowThePalette) {
    // Red and blue are 0xC0 and green 0, shown exactly, with no palette involved.
    EXPECT_EQ(forms::resolveColour(Colour{0x00C000C0}), QColor(0xC0, 0x00, 0xC0));
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(forms::resolveColour(Colour{0x80000007}),
              palette.color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(forms::resolveColour(Colour{0x8000000C}),
              palette.color(QPalette::Active, QPalette::Dark));
    EXPECT_EQ(forms::resolveColour(Colour{0x8000000F}),
              palette.color(QPalette::Active, QPalette::Button));
    // System colours 0 through 24 all resolve, and 25 is the first that does not.
    for (std::uint32_t n = 0; n <= 24; ++n)
        EXPECT_TRUE(forms::resolveColour(Colour::system(n)).has_value()) << "system colour " << n;
    EXPECT_FALSE(forms::resolveColour(Colour::system(25)).has_value());
}

TEST(Fonts, TheDesignsFaceResolvesToTheInstalledSubstitute) {
    design::FontSpec spec;
    spec.face = QStringLiteral("MS Sans Serif");
    // 135000 stands for 13.5 points, as the pixel check below takes it.
    spec.size = 135000;
    const QFont font = forms::fontFor(spec);
    const QFontInfo info(font);
    // A missing font would silently fall back to another family; this must fail loudly.
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_TRUE(info.bold());
    EXPECT_EQ(info.pixelSize(), 18); // 13.5 points at 96 pixels an inch
}

TEST(TimerService, ShortIntervalsTickAtTheGranularityAndLongerOnesAsStored) {
    struct Case {
        std::int32_t stored;
        int asked;
    };
    // Stored intervals from 1 to 15 are raised to 16, 16 and above are kept, and zero or negative
    // values ask for 0.
    const Case cases[] = {{1, 16}, {15, 16}, {16, 16}, {17, 17}, {1000, 1000}, {0, 0}, {-5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(forms::TimerService::qtIntervalFor(c.stored), c.asked) << c.stored;
}
