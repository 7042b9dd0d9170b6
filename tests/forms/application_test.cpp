// Where the pages can be shown: the platform Qt is given, the one case refused before Qt
// starts, and the one line that says why Qt could not start.
#include "forms/application.h"

#include <gtest/gtest.h>

TEST(Application, OnlyX11WithNoDisplayNamedIsRefusedBeforeQtStarts) {
    struct Case {
        const char* platform;
        const char* display;
        const char* missing; // the end of the line for the user; nothing when Qt is to try
    };
    const Case cases[] = {
        // Unset means X11.
        {"", ":0", nullptr},
        {"", "", "DISPLAY is not set (set it to the X display to use, such as :0)"},
        {"xcb", ":1", nullptr},
        {"xcb", "", "QT_QPA_PLATFORM=xcb needs DISPLAY, which is not set"},
        {"xcb:nograb", "", "QT_QPA_PLATFORM=xcb:nograb needs DISPLAY, which is not set"},
        // Wayland finds its default socket by itself, and a list may reach a platform that
        // works: only Qt can tell.
        {"wayland", "", nullptr},
        {"wayland;xcb", "", nullptr},
        // Platforms that draw without a window system need no display; an unknown name is
        // for Qt to refuse.
        {"offscreen", "", nullptr},
        {"vnc:size=800x600", "", nullptr},
        {"xbc", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("QT_QPA_PLATFORM=") + c.platform + " DISPLAY=" + c.display);
        const std::optional<QString> missing = forms::missingDisplay({c.platform, c.display});
        if (!c.missing) {
            EXPECT_FALSE(missing.has_value()) << missing->toStdString();
            continue;
        }
        ASSERT_TRUE(missing.has_value());
        EXPECT_EQ(missing->toStdString(),
                  std::string("there is no display to show the quiz on: ") + c.missing);
    }
    EXPECT_EQ(forms::platformFor({"", ":0"}), QByteArray("xcb"));
    EXPECT_EQ(forms::platformFor({"offscreen", ""}), QByteArray("offscreen"));
}

TEST(Application, AFailedStartIsOneLineWithQtsOwnReason) {
    // What Qt 6 says, in order, when its platform does not start.
    const QString closing = QStringLiteral(
        "This application failed to start because no Qt platform plugin could be initialized. "
        "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
        "minimal, offscreen, xcb, vnc.\n");
    const QString foundButNotLoaded = QStringLiteral(
        "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
    using M = forms::StartMessage;
    struct Case {
        const char* what;
        const char* platform;
        std::vector<M> said;
        const char* line;
    };
    const Case cases[] = {
        {"a display named that is not there",
         "xcb",
         {M{QtWarningMsg, "qt.qpa.xcb", "could not connect to display :187"},
          M{QtInfoMsg, "qt.qpa.plugin", foundButNotLoaded}, M{QtFatalMsg, "default", closing}},
         "Qt could not start the platform \"xcb\": could not connect to display :187"},
        {"a platform misspelled",
         "xbc",
         {M{QtWarningMsg, "qt.qpa.plugin", "Could not find the Qt platform plugin \"xbc\" in \"\""},
          M{QtFatalMsg, "default", closing}},
         "Qt could not start the platform \"xbc\": Could not find the Qt platform plugin \"xbc\" "
         "in \"\"; the platforms there are: minimal, offscreen, xcb, vnc"},
        {"each of a list failing",
         "wayland;xcb:nograb",
         {M{QtWarningMsg, "qt.qpa.plugin",
            "Could not find the Qt platform plugin \"wayland\" in \"\""},
          M{QtWarningMsg, "qt.qpa.xcb", "could not connect to display "},
          M{QtInfoMsg, "qt.qpa.plugin", foundButNotLoaded}, M{QtFatalMsg, "default", closing}},
         "Qt could not start the platform \"wayland;xcb:nograb\": Could not find the Qt platform "
         "plugin \"wayland\" in \"\"; could not connect to display; the platforms there are: "
         "minimal, offscreen, xcb, vnc"},
        {"a platform that ends the start itself",
         "eglfs",
         {M{QtFatalMsg, "default", "Could not find DRM device!"}},
         "Qt could not start the platform \"eglfs\": Could not find DRM device!"},
        {"nothing said but that the plugin did not load",
         "xcb",
         {M{QtInfoMsg, "qt.qpa.plugin", foundButNotLoaded}, M{QtFatalMsg, "default", closing}},
         "Qt could not start the platform \"xcb\": Could not load the Qt platform plugin \"xcb\" "
         "in \"\" even though it was found."},
        {"nothing said at all",
         "xcb",
         {M{QtFatalMsg, "default", closing}},
         "Qt could not start the platform \"xcb\": no platform plugin could be started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(forms::startFailure(c.platform, c.said).toStdString(), c.line);
    }
}
