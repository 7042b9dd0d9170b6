#include "forms/runtime.h"

#include "forms/page.h"
#include "forms/widgets.h"

#include <QApplication>
#include <QMessageBox>
#include <cassert>
#include <cstdio>

namespace forms {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime()
    : reporter_(&Runtime::reportToUser), endHook_([] { QCoreApplication::exit(0); }) {
    assert(!g_current && "one runtime at a time");
    g_current = this;
    // Pages are hidden, never closed; program end alone stops the loop.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
}

Runtime::~Runtime() {
    timers_.stopAll();
    pages_.clear();
    g_current = nullptr;
}

Runtime& Runtime::current() {
    assert(g_current && "no runtime");
    return *g_current;
}

Page& Runtime::createPage(const design::PageDesign& design, std::span<const Binding> bindings) {
    pages_.push_back(std::make_unique<Page>(*this, design, bindings));
    return *pages_.back();
}

void Runtime::load(Page& page) {
    page.fire(Event::Load);
    if (!ended_)
        page.startTimers();
}

void Runtime::deliver(Page& page, Handler handler) {
    if (ended_)
        return;
    try {
        handler(page);
    } catch (const RuntimeError& error) {
        if (reporter_)
            reporter_(error);
    }
}

void Runtime::reportToUser(const RuntimeError& error) {
    std::fprintf(stderr, "quiz: %s\n", error.what());
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QString text =
        QStringLiteral("Ошибка выполнения: вызов %1 объекта %2 завершился с состоянием %3.")
            .arg(error.member(), error.object(), statusHex(error.status()));
    if (!error.detail().isEmpty())
        text += QStringLiteral("\n\n") + error.detail();
    QMessageBox::critical(nullptr, QStringLiteral("Ошибка"), text);
}

int Runtime::run(const std::function<Page&()>& startupPage) {
    try {
        Page& page = startupPage();
        if (const Status s = page.show(); failed(s))
            raiseError(s, page, Member::Show);
    } catch (const RuntimeError& error) {
        if (reporter_)
            reporter_(error);
        return 1;
    }
    if (ended_)
        return 0;
    return QCoreApplication::exec();
}

void Runtime::endProgram() {
    if (ended_)
        return;
    ended_ = true;
    timers_.stopAll();
    for (const auto& page : pages_)
        page->window()->hide();
    if (endHook_)
        endHook_();
}

void Runtime::pageClosedByUser(Page& page) {
    page.window()->hide();
    for (const auto& p : pages_)
        if (p->isVisible())
            return;
    endProgram();
}

} // namespace forms
