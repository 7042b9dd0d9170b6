#pragma once
// The runtime under the pages: it creates pages from their designs, delivers events to the
// bound handlers one at a time, reports an error a handler hands back and goes on with the
// next event, runs the timers, and ends the program. There is one per program (tests make
// one per case); pages reach it as Runtime::current(). The program keeps a page shown: an
// event or a close through the window frame that hides one and leaves none ends the program,
// after the report of any error has been read.

#include "design/design.h"
#include "forms/events.h"
#include "forms/runtime_error.h"
#include "forms/timer_service.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QMessageBox;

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

    // How a handed-back error is shown. The default is reportToUser; tests put a recorder
    // here, whose report is done as soon as it returns.
    using Reporter = std::function<void(const RuntimeError&)>;
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
    // Writes one line to standard error and shows a message box that holds up nothing: it
    // blocks input to the pages until it is closed, while timers tick on. Errors that come
    // while it is open get their line and are counted in the box, which stays the only one.
    void reportToUser(const RuntimeError& error);
    // The report box while it is open, or null.
    QMessageBox* reportShown() const;

    // Program start: makes the start-up page (which runs its Load), shows it and runs the
    // message loop until program end. Returns the exit code.
    int run(const std::function<Page&()>& startupPage);

    // Program end: every page goes away at once and the message loop stops.
    void endProgram();
    bool hasEnded() const { return ended_; }
    // What run() returns after program end: 1 when an error left no page shown, else 0.
    int exitStatus() const { return exitStatus_; }
    // What program end does beyond hiding the pages; the default quits the message loop.
    void setEndHook(std::function<void()> hook) { endHook_ = std::move(hook); }

    // A page closed through its window frame is hidden; with no page left shown the program ends.
    void pageClosedByUser(Page& page);
    // A page's window says when it is hidden: only an event that hid a page can leave none
    // shown.
    void pageHidden() { pageHiddenInEvent_ = true; }

    TimerService& timers() { return timers_; }

private:
    void report(const RuntimeError& error);
    void reportClosed();
    // Program end, with the status given, when no page is shown any more; while the report
    // box is open it waits for the box to close.
    void endIfNothingShown(int status);

    std::vector<std::unique_ptr<Page>> pages_;
    Reporter reporter_;
    std::function<void()> endHook_;
    TimerService timers_;
    QPointer<QMessageBox> reportBox_;
    int errorsSinceReport_ = 0;
    int deliveryDepth_ = 0; // a page made inside an event runs its Load inside that event
    bool eventFailed_ = false;
    bool pageHiddenInEvent_ = false;
    int exitStatus_ = 0;
    bool ended_ = false;
};

} // namespace forms
