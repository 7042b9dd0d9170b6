// The start-up, memory and idle-CPU reference: a bare Qt Widgets program that shows one
// window the size of the title page with one line of text, so that it loads fonts as the
// quiz does. With --timer it also holds one 16 ms timer that does nothing, the least a
// program with the quiz's hidden pulse can cost.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool timer = argc > 1 && std::strcmp(argv[1], "--timer") == 0;
    QWidget window;
    window.setWindowTitle(timer ? QStringLiteral("bare-timer") : QStringLiteral("bare-window"));
    window.resize(337, 393);
    QLabel line(QStringLiteral("Тест"), &window);
    line.move(120, 8);

    QTimer tick;
    if (timer) {
        tick.setTimerType(Qt::PreciseTimer); // wakes as often as the quiz's timer clock
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.start(16);
    }
    window.show();
    return app.exec();
}
