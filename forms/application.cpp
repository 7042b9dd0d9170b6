#include "forms/application.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {
// Qt keeps the argument count and list it was made with for as long as it runs.
int g_argc = 1;
char* g_argv[] = {nullptr, nullptr};

// What to say should Qt fail to open the display after all (one named but not running, say).
QByteArray g_noDisplayLine;
QtMessageHandler g_previousHandler = nullptr;

// While Qt starts, a fatal message means its platform could not start: Qt would abort with
// advice to reinstall, which does not help. Say what failed and end with status 1 instead.
void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        g_previousHandler(type, context, message);
        return;
    }
    std::fputs(g_noDisplayLine.constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

QString fromEnvironment(const QByteArray& bytes) {
    return QString::fromLocal8Bit(bytes);
}
} // namespace

DisplayEnvironment DisplayEnvironment::current() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
}

QByteArray platformFor(const DisplayEnvironment& env) {
    return env.platform.isEmpty() ? QByteArrayLiteral("xcb") : env.platform;
}

std::optional<QString> missingDisplay(const DisplayEnvironment& env) {
    // QT_QPA_PLATFORM may list platforms to try in turn ("wayland;xcb"), each with options
    // after a colon. One that has its display, or needs none, is enough.
    QStringList unset;
    for (const QByteArray& entry : platformFor(env).split(';')) {
        const QByteArray name = entry.split(':').front().trimmed();
        if (name == "xcb") {
            if (!env.display.isEmpty())
                return std::nullopt;
            unset << QStringLiteral("DISPLAY");
        } else if (name.startsWith("wayland")) {
            if (!env.waylandDisplay.isEmpty())
                return std::nullopt;
            unset << QStringLiteral("WAYLAND_DISPLAY");
        } else if (!name.isEmpty()) {
            return std::nullopt;
        }
    }
    unset.removeDuplicates();
    if (unset.isEmpty())
        return std::nullopt;
    const QString start = QStringLiteral("there is no display to show the quiz on: ");
    if (env.platform.isEmpty())
        return start + QStringLiteral("DISPLAY is not set (set it to the X display to use, "
                                      "such as :0)");
    const QString platform = QStringLiteral("QT_QPA_PLATFORM=") + fromEnvironment(env.platform);
    if (unset.size() == 1)
        return start + QStringLiteral("%1 needs %2, which is not set").arg(platform, unset.front());
    return start + QStringLiteral("%1 needs %2, none of which is set")
                       .arg(platform, unset.join(QStringLiteral(" or ")));
}

std::unique_ptr<QApplication> startApplication(const char* programName) {
    const DisplayEnvironment env = DisplayEnvironment::current();
    if (const auto missing = missingDisplay(env)) {
        std::fprintf(stderr, "quiz: %s\n", qPrintable(*missing));
        return nullptr;
    }
    if (env.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platformFor(env));

    QString named = QStringLiteral("QT_QPA_PLATFORM=") + fromEnvironment(platformFor(env));
    if (!env.display.isEmpty())
        named += QStringLiteral(", DISPLAY=") + fromEnvironment(env.display);
    if (!env.waylandDisplay.isEmpty())
        named += QStringLiteral(", WAYLAND_DISPLAY=") + fromEnvironment(env.waylandDisplay);
    g_noDisplayLine = QStringLiteral("quiz: there is no display to show the quiz on: Qt could "
                                     "not open one with %1\n")
                          .arg(named)
                          .toLocal8Bit();

    g_argv[0] = const_cast<char*>(programName);
    g_previousHandler = qInstallMessageHandler(&whileStarting);
    auto app = std::make_unique<QApplication>(g_argc, g_argv);
    qInstallMessageHandler(g_previousHandler);
    return app;
}

} // namespace forms
