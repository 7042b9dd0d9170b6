// Shared entry of every test program: widgets need an application object, and the tests
// always run offscreen so that they need no display.
#include <QApplication>
#include <gtest/gtest.h>

namespace {
// The offscreen platform cannot raise windows and says so on every Show; nothing else is hidden.
QtMessageHandler g_defaultHandler = nullptr;
void quietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("does not support raise()")))
        return;
    g_defaultHandler(type, context, message);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(quietRaise);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
