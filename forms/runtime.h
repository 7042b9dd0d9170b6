#pragma once
// The runtime under the pages: it creates pages from their designs, delivers events to the
// bound handlers one at a time, reports an error a handler hands back and goes on with the
// next event, runs the timers, and ends the program. There is one per program (tests make
// one per case); pages reach it as Runtime::current().

#include "design/design.h"
#include "forms/events.h"
#include "forms/runtime_error.h"
#include "forms/timer_service.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace forms {

class Page;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();

    // Page creation: builds the page's window and controls from its design and binds its
    // handlers. The page lives until the runtime ends.
    Page& createPage(const design::PageDesign& design, std::span<const Binding> bindings);
    // Runs the page's Load handler, if it has one, and starts its timers.
    void load(Page& page);
    std::span<const std::unique_ptr<Page>> pages() const { return pages_; }

    // Event delivery: runs the handler for the page; an error it hands back is reported and
    // the next event goes on. After program end nothing more is delivered.
    void deliver(Page& page, Handler handler);

    // How a handed-back error is shown. The default writes one line to standard error and
    // shows a message box; tests put a recorder here.
    using Reporter = std::function<void(const RuntimeError&)>;
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
    static void reportToUser(const RuntimeError& error);

    // Program start: makes the start-up page (which runs its Load), shows it and runs the
    // message loop until program end. Returns the exit code.
    int run(const std::function<Page&()>& startupPage);

    // Program end: every page goes away at once and the message loop stops.
    void endProgram();
    bool hasEnded() const { return ended_; }
    // What program end does beyond hiding the pages; the default quits the message loop.
    void setEndHook(std::function<void()> hook) { endHook_ = std::move(hook); }

    // A page closed through its window frame is hidden; with no page left shown the program ends.
    void pageClosedByUser(Page& page);

    TimerService& timers() { return timers_; }

private:
    std::vector<std::unique_ptr<Page>> pages_;
    Reporter reporter_;
    std::function<void()> endHook_;
    TimerService timers_;
    bool ended_ = false;
};

} // namespace forms
