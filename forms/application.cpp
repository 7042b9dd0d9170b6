#include "forms/application.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace forms {

namespace {
// Qt keeps the argument count and list it was made with for as long as it runs.
int g_argc = 1;
char* g_argv[] = {nullptr, nullptr};

// While Qt starts, what it says is held back: should the start fail, it is the reason given
// in the one line; should it succeed, it is passed on as Qt would have printed it.
struct HeldMessage {
    StartMessage message;
    QByteArray file;
    QByteArray function;
    int line;
};
std::mutex g_heldLock;
std::vector<HeldMessage> g_held;
QByteArray g_platform;

const char* orNull(const QByteArray& bytes) {
    return bytes.isNull() ? nullptr : bytes.constData();
}

// A fatal message while Qt starts means its platform could not start: Qt would abort.
void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::vector<StartMessage> said;
    {
        const std::lock_guard lock(g_heldLock);
        g_held.push_back(
            {{type, context.category, text}, context.file, context.function, context.line});
        if (type != QtFatalMsg)
            return;
        for (const HeldMessage& held : g_held)
            said.push_back(held.message);
    }
    std::fprintf(stderr, "quiz: %s\n", qPrintable(startFailure(g_platform, said)));
    std::fflush(stderr);
    std::_Exit(1);
}

void passOnHeldMessages() {
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(g_heldLock);
        held.swap(g_held);
    }
    for (const HeldMessage& h : held) {
        const QMessageLogContext context(orNull(h.file), h.line, orNull(h.function),
                                         orNull(h.message.category));
        qt_message_output(h.message.type, context, h.message.text);
    }
}

// The platform names in a QT_QPA_PLATFORM value: a list tried in turn ("wayland;xcb"), each
// name with options after a colon.
QStringList platformNames(const QByteArray& platform) {
    QStringList names;
    for (const QByteArray& entry : platform.split(';'))
        if (const QByteArray name = entry.split(':').front().trimmed(); !name.isEmpty())
            names << QString::fromLocal8Bit(name);
    return names;
}
} // namespace

DisplayEnvironment DisplayEnvironment::current() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY")};
}

QByteArray platformFor(const DisplayEnvironment& env) {
    return env.platform.isEmpty() ? QByteArrayLiteral("xcb") : env.platform;
}

std::optional<QString> missingDisplay(const DisplayEnvironment& env) {
    // Every other platform may find its display by itself (Wayland has a default socket) or
    // need none, so only Qt can tell.
    const QStringList names = platformNames(platformFor(env));
    if (!env.display.isEmpty() || names.isEmpty() ||
        names.count(QStringLiteral("xcb")) != names.size())
        return std::nullopt;
    const QString start = QStringLiteral("there is no display to show the quiz on: ");
    if (env.platform.isEmpty())
        return start + QStringLiteral("DISPLAY is not set (set it to the X display to use, "
                                      "such as :0)");
    return start + QStringLiteral("QT_QPA_PLATFORM=%1 needs DISPLAY, which is not set")
                       .arg(QString::fromLocal8Bit(env.platform));
}

QString startFailure(const QByteArray& platform, const std::vector<StartMessage>& said) {
    // Qt closes a failed start with words of its own: advice to reinstall, which does not
    // help, and the platforms it has, which do when the one asked for is not among them.
    static const QLatin1String kClosing("This application failed to start because");
    static const QLatin1String kAvailable("Available platform plugins are:");
    QStringList reasons;
    QStringList asides; // information only, given when nothing else was said
    QStringList available;
    for (const StartMessage& m : said) {
        const QString text = m.text.simplified();
        if (text.isEmpty())
            continue;
        if (m.type == QtFatalMsg && text.startsWith(kClosing)) {
            if (const qsizetype at = text.indexOf(kAvailable); at >= 0) {
                QString list = text.mid(at + kAvailable.size());
                if (list.endsWith(u'.'))
                    list.chop(1);
                for (const QString& name : list.split(u',', Qt::SkipEmptyParts))
                    available << name.trimmed();
            }
            continue;
        }
        (m.type == QtInfoMsg || m.type == QtDebugMsg ? asides : reasons) << text;
    }
    if (reasons.isEmpty())
        reasons = asides;
    if (reasons.isEmpty())
        reasons << QStringLiteral("no platform plugin could be started");
    if (!available.isEmpty()) {
        for (const QString& name : platformNames(platform))
            if (!available.contains(name)) {
                reasons << QStringLiteral("the platforms there are: %1")
                               .arg(available.join(QStringLiteral(", ")));
                break;
            }
    }
    return QStringLiteral("Qt could not start the platform \"%1\": %2")
        .arg(QString::fromLocal8Bit(platform), reasons.join(QStringLiteral("; ")));
}

std::unique_ptr<QApplication> startApplication(const char* programName) {
    const DisplayEnvironment env = DisplayEnvironment::current();
    if (const auto missing = missingDisplay(env)) {
        std::fprintf(stderr, "quiz: %s\n", qPrintable(*missing));
        return nullptr;
    }
    g_platform = platformFor(env);
    if (env.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", g_platform);

    g_argv[0] = const_cast<char*>(programName);
    const QtMessageHandler previous = qInstallMessageHandler(&whileStarting);
    auto app = std::make_unique<QApplication>(g_argc, g_argv);
    qInstallMessageHandler(previous);
    passOnHeldMessages();
    return app;
}

} // namespace forms
