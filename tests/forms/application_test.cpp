// Where the pages can be shown: the platform Qt is given and whether its display is there.
#include "forms/application.h"

#include <gtest/gtest.h>

TEST(Application, EachPlatformNeedsItsOwnDisplay) {
    struct Case {
        const char* platform;
        const char* display;
        const char* waylandDisplay;
        const char* missing; // the end of the line for the user; nothing when a display is there
    };
    const Case cases[] = {
        // Unset means X11.
        {"", ":0", "", nullptr},
        {"", "", "", "DISPLAY is not set (set it to the X display to use, such as :0)"},
        {"", "", "wayland-0", "DISPLAY is not set (set it to the X display to use, such as :0)"},
        {"xcb", ":1", "", nullptr},
        {"xcb", "", "wayland-0", "QT_QPA_PLATFORM=xcb needs DISPLAY, which is not set"},
        {"wayland", "", "wayland-0", nullptr},
        {"wayland", ":0", "", "QT_QPA_PLATFORM=wayland needs WAYLAND_DISPLAY, which is not set"},
        {"wayland-egl", ":0", "",
         "QT_QPA_PLATFORM=wayland-egl needs WAYLAND_DISPLAY, which is not set"},
        // A list is tried in turn; options follow a colon.
        {"wayland;xcb", ":0", "", nullptr},
        {"wayland;xcb", "", "",
         "QT_QPA_PLATFORM=wayland;xcb needs WAYLAND_DISPLAY or DISPLAY, none of which is set"},
        {"xcb:nograb", "", "", "QT_QPA_PLATFORM=xcb:nograb needs DISPLAY, which is not set"},
        // Platforms that draw without a window system need no display.
        {"offscreen", "", "", nullptr},
        {"vnc:size=800x600", "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("QT_QPA_PLATFORM=") + c.platform + " DISPLAY=" + c.display +
                     " WAYLAND_DISPLAY=" + c.waylandDisplay);
        const forms::DisplayEnvironment env{c.platform, c.display, c.waylandDisplay};
        const std::optional<QString> missing = forms::missingDisplay(env);
        if (!c.missing) {
            EXPECT_FALSE(missing.has_value()) << missing->toStdString();
            continue;
        }
        ASSERT_TRUE(missing.has_value());
        EXPECT_EQ(missing->toStdString(),
                  std::string("there is no display to show the quiz on: ") + c.missing);
        EXPECT_FALSE(missing->contains(u'\n'));
    }
    EXPECT_EQ(forms::platformFor({"", ":0", ""}), QByteArray("xcb"));
    EXPECT_EQ(forms::platformFor({"offscreen", "", ""}), QByteArray("offscreen"));
}
