#include "forms/runtime.h"

#include "forms/page.h"
#include "forms/widgets.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <algorithm>
#include <cassert>
#include <cstdio>

namespace forms {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime()
    : reporter_([this](const RuntimeError& error) { reportToUser(error); }),
      endHook_([] { QCoreApplication::exit(0); }) {
    assert(!g_current && "one runtime at a time");
    g_current = this;
    // Pages are hidden, never closed; program end alone stops the loop.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
}

Runtime::~Runtime() {
    timers_.stopAll();
    delete reportBox_.data();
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
    if (deliveryDepth_++ == 0) {
        eventFailed_ = false;
        pageHiddenInEvent_ = false;
    }
    try {
        handler(page);
    } catch (const RuntimeError& error) {
        report(error);
    }
    // The check comes after the whole event: a handler may hide its page and then show
    // another, and a page made inside the event runs its Load inside it too. Only an event
    // that hid a page can have left none shown, so a timer tick costs nothing here.
    if (--deliveryDepth_ == 0 && pageHiddenInEvent_)
        endIfNothingShown(eventFailed_ ? 1 : 0);
}

void Runtime::report(const RuntimeError& error) {
    eventFailed_ = true;
    if (reporter_)
        reporter_(error);
}

void Runtime::reportToUser(const RuntimeError& error) {
    std::fprintf(stderr, "quiz: %s\n", error.what());
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // One box at a time: a failing timer would otherwise open one on every tick.
    if (reportBox_) {
        ++errorsSinceReport_;
        reportBox_->setInformativeText(
            QStringLiteral("После неё ещё ошибок: %1; каждая записана в стандартный поток "
                           "ошибок.")
                .arg(errorsSinceReport_));
        return;
    }
    QString text =
        QStringLiteral("Ошибка выполнения: вызов %1 объекта %2 завершился с состоянием %3.")
            .arg(error.member(), error.object(), statusHex(error.status()));
    if (!error.detail().isEmpty())
        text += QStringLiteral("\n\n") + error.detail();
    // Shown without a loop of its own: the event that failed returns at once and the timers
    // tick on. A message box is application-modal, so it keeps the user's input from the
    // pages until it is closed.
    auto* box =
        new QMessageBox(QMessageBox::Critical, QStringLiteral("Ошибка"), text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, box, [this] { reportClosed(); });
    reportBox_ = box;
    errorsSinceReport_ = 0;
    box->show();
}

QMessageBox* Runtime::reportShown() const {
    return reportBox_.data();
}

void Runtime::reportClosed() {
    reportBox_.clear();
    errorsSinceReport_ = 0;
    if (deliveryDepth_ == 0)
        endIfNothingShown(0);
}

void Runtime::endIfNothingShown(int status) {
    if (ended_)
        return;
    for (const auto& page : pages_)
        if (page->isVisible())
            return;
    // An end that an error brought about is not a success, also when it waits for the report.
    exitStatus_ = std::max(exitStatus_, status);
    if (!reportBox_)
        endProgram();
}

int Runtime::run(const std::function<Page&()>& startupPage) {
    try {
        Page& page = startupPage();
        if (const Status s = page.show(); failed(s))
            raiseError(s, page, Member::Show);
    } catch (const RuntimeError& error) {
        report(error);
        // Nothing is left to show; the report is read before the program ends.
        if (reportBox_) {
            QEventLoop untilRead;
            QObject::connect(reportBox_.data(), &QObject::destroyed, &untilRead, &QEventLoop::quit);
            untilRead.exec();
        }
        return 1;
    }
    if (ended_)
        return exitStatus_;
    const int status = QCoreApplication::exec();
    return status != 0 ? status : exitStatus_;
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
    if (deliveryDepth_ == 0)
        endIfNothingShown(0);
}

} // namespace forms
