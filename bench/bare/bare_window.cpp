// The start-up and memory reference: a bare Qt Widgets program that shows one empty window
// the size of the title page.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare-window"));
    window.resize(337, 393);
    window.show();
    return app.exec();
}
