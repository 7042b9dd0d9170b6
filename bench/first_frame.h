#pragma once
// Times a window from just before it is made until its first frame: every widget in it
// painted and the frame handed to the window system. The quiz's page and the same window
// built by hand in plain Qt are each timed by this one header, in processes of their own, so
// both are measured the same way.
//
// The repaint manager paints the top-level widget first, then its children, and flushes the
// backing store in the same call. A call queued from the top-level widget's first paint event
// therefore runs once the whole frame has been flushed; that is where the clock stops.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace bench {

// What one run makes: the top-level window, the owner that destroys it when released, and
// the call that shows it.
struct MadeWindow {
    std::shared_ptr<void> owner;
    QWidget* window = nullptr;
    std::function<void()> show;
};

namespace detail {

// Stops the clock and the loop once the first frame has been flushed.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QElapsedTimer& clock, QEventLoop& loop) : clock_(clock), loop_(loop) {}
    qint64 frameNs = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    frameNs = clock_.nsecsElapsed();
                    loop_.quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QElapsedTimer& clock_;
    QEventLoop& loop_;
    bool queued_ = false;
};

} // namespace detail

// Milliseconds from before make() until the made window's first frame, or a negative value
// when no frame came within ten seconds.
inline double timeToFirstFrame(const std::function<MadeWindow()>& make) {
    QElapsedTimer clock;
    QEventLoop loop;
    detail::FirstPaintWatch watch(clock, loop);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    clock.start();
    MadeWindow made = make();
    made.window->installEventFilter(&watch);
    made.show();
    loop.exec();
    const qint64 ns = watch.frameNs;
    made.window->removeEventFilter(&watch);
    made.owner.reset();
    // Let the window go before the next run starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return ns < 0 ? -1.0 : static_cast<double>(ns) / 1e6;
}

// Makes and shows a window `warmUp` times untimed, so that fonts and the platform's caches
// are in place as they are in a running program, then `runs` times timed, printing the
// milliseconds of each timed run on a line of its own. Both counts come from the command
// line: [runs [warm-up runs]].
inline int printFirstFrameTimes(int argc, char** argv, const std::function<MadeWindow()>& make) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 25;
    const int warmUp = argc > 2 ? std::atoi(argv[2]) : 5;
    for (int i = 0; i < warmUp + runs; ++i) {
        const double ms = timeToFirstFrame(make);
        if (ms < 0) {
            std::fprintf(stderr, "no first frame within ten seconds\n");
            return 1;
        }
        if (i >= warmUp)
            std::printf("%.3f\n", ms);
    }
    return 0;
}

} // namespace bench
