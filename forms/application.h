#pragma once
// How the program meets Qt at start. Qt's application object gets the program's name alone:
// Qt would read options of its own (-qwindowtitle, -stylesheet, -reverse) from the user's
// arguments, and the quiz reads none. Qt shows the pages through X11 unless QT_QPA_PLATFORM
// names another platform. Without the display that platform needs, the program ends with one
// line on standard error and status 1, where Qt itself would abort.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace forms {

// The variables that decide where the pages can be shown.
struct DisplayEnvironment {
    QByteArray platform;       // QT_QPA_PLATFORM; empty when not set
    QByteArray display;        // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY

    static DisplayEnvironment current();
};

// The platform Qt is given: QT_QPA_PLATFORM when set, otherwise X11.
QByteArray platformFor(const DisplayEnvironment& env);

// Why no page could be shown under these variables, as one line for the user; nothing when
// the platform has its display (or needs none, as offscreen).
std::optional<QString> missingDisplay(const DisplayEnvironment& env);

// Makes Qt's application object as above. When there is no display it writes the reason to
// standard error and returns nothing; the caller ends with status 1.
std::unique_ptr<QApplication> startApplication(const char* programName);

} // namespace forms
