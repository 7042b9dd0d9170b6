#pragma once
// How the program meets Qt at start. Qt's application object gets the program's name alone:
// Qt would read options of its own (-qwindowtitle, -stylesheet, -reverse) from the user's
// arguments, and the quiz reads none. Qt shows the pages through X11 unless QT_QPA_PLATFORM
// names another platform. X11 without a display named is refused before Qt starts; any other
// failure of Qt's start ends the program with one line that carries Qt's own reason, and
// status 1, where Qt itself would print its warnings, advise a reinstall and abort.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace forms {

// The variables that decide where the pages can be shown.
struct DisplayEnvironment {
    QByteArray platform; // QT_QPA_PLATFORM; empty when not set
    QByteArray display;  // DISPLAY

    static DisplayEnvironment current();
};

// The platform Qt is given: QT_QPA_PLATFORM when set, otherwise X11.
QByteArray platformFor(const DisplayEnvironment& env);

// Why no page could be shown under these variables, as one line for the user: only X11 with
// no display named is known to fail before Qt tries. Nothing otherwise.
std::optional<QString> missingDisplay(const DisplayEnvironment& env);

// A message Qt gave while it started.
struct StartMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The line for the user when Qt could not start the platform, from what Qt said meanwhile.
QString startFailure(const QByteArray& platform, const std::vector<StartMessage>& said);

// Makes Qt's application object as above. When there is no display it writes the reason to
// standard error and returns nothing; the caller ends with status 1.
std::unique_ptr<QApplication> startApplication(const char* programName);

} // namespace forms
