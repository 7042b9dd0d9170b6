// The CPU reference: a bare Qt Widgets program whose one 16 ms timer recolours one label,
// stepping its red the way the title page's headline does.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare-pulse"));
    window.resize(337, 393);
    QLabel label(QStringLiteral("Тест"), &window);
    label.setGeometry(120, 8, 73, 33);
    label.setAutoFillBackground(true);

    int n = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer); // wakes as often as the quiz's timer clock
    QObject::connect(&timer, &QTimer::timeout, [&] {
        n = n + 10 > 510 ? 0 : n + 10;
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, QColor(std::min(std::abs(n - 256), 255), 0, 0));
        label.setPalette(palette);
    });
    timer.start(16);
    window.show();
    return app.exec();
}
