// Shared entry of every test program: widgets need an application object, and the tests
// always run offscreen so that they need no display.
#include <QApplication>
#include <gtest/gtest.h>

namespace {
// The offscreen platform cannot raise windows or take a message box's size hints and says so
// every time; nothing else is hidden.
QtMessageHandler g_defaultHandler = nullptr;
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        (message.contains(QLatin1String("does not support raise()")) ||
         message.contains(QLatin1String("does not support propagateSizeHints()"))))
        return;
    g_defaultHandler(type, context, message);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
