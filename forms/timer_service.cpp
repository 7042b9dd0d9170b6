/*
 * Runs page timers on Qt clocks. start puts a timer whose Qt interval equals the granularity on
 * one shared clock, which tickShared walks in start order, and gives a longer one its own QTimer;
 * each tick fires the timer's page with Event::Timer. stop drops a timer from both lists and halts
 * the shared clock when its list empties.
 */
#include "forms/timer_service.h"

#include "forms/controls.h"
#include "forms/page.h"

#include <algorithm>

namespace forms {

int TimerService::qtIntervalFor(std::int32_t intervalMs) {
    if (intervalMs <= 0)
        return 0;
    // Shorter positive intervals are raised to 16, so 5 ms ticks every 16 ms while 100 stays 100;
    // zero or negative means the timer does not run.
    return std::max<std::int32_t>(intervalMs, kGranularityMs);
}

TimerService::TimerService() {
    shared_.setTimerType(Qt::PreciseTimer);
    shared_.setInterval(kGranularityMs);
    QObject::connect(&shared_, &QTimer::timeout, [this] { tickShared(); });
}

TimerService::~TimerService() = default;

void TimerService::start(Timer& timer) {
    const int interval = qtIntervalFor(timer.interval());
    if (interval == 0)
        return;
    if (interval == kGranularityMs) {
        sharedTimers_.push_back(&timer);
        if (!shared_.isActive())
            shared_.start();
        return;
    }
    auto clock = std::make_unique<QTimer>();
    clock->setInterval(interval);
    QObject::connect(clock.get(), &QTimer::timeout,
                     [&timer] { timer.page().fire(Event::Timer, &timer); });
    clock->start();
    ownTimers_.push_back({&timer, std::move(clock)});
}

void TimerService::stop(Timer& timer) {
    std::erase(sharedTimers_, &timer);
    if (sharedTimers_.empty())
        shared_.stop();
    std::erase_if(ownTimers_, [&](const Own& o) { return o.timer == &timer; });
}

void TimerService::stopAll() {
    sharedTimers_.clear();
    shared_.stop();
    ownTimers_.clear();
}

void TimerService::tickShared() {
    // Indexes, not iterators: a handler may end the program, which empties the list.
    for (std::size_t i = 0; i < sharedTimers_.size(); ++i) {
        Timer* timer = sharedTimers_[i];
        timer->page().fire(Event::Timer, timer);
    }
}

} // namespace forms
