#pragma once
// Timer ticks. A timer whose interval is shorter than the runtime's granularity ticks once
// per granule of 16 ms, some 62 times a second, close to the classic desktop timer tick of
// 15.6 ms. All such timers share one clock and tick in the order they were started (their
// pages' stored order), so one wake-up serves them all; a longer interval is kept as stored,
// on a clock of its own.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

namespace forms {

class Timer;

class TimerService {
public:
    static constexpr int kGranularityMs = 16;

    // The interval asked of Qt for a stored interval; 0 when the timer does not run.
    static int qtIntervalFor(std::int32_t intervalMs);

    TimerService();
    ~TimerService();

    void start(Timer& timer);
    void stop(Timer& timer);
    void stopAll();
    // Delivers one tick of the shared clock; the clock calls it, and so can a benchmark.
    void tickShared();

private:
    QTimer shared_;
    std::vector<Timer*> sharedTimers_;
    struct Own {
        Timer* timer;
        std::unique_ptr<QTimer> clock;
    };
    std::vector<Own> ownTimers_;
};

} // namespace forms
