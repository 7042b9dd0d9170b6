#pragma once
// The program as it starts for real: a runtime that records what handlers hand back, the
// registry with the designs built into the program, and the title page made (its Load runs)
// and shown. Clicks go to the controls' widgets, so every event takes the runtime's own road
// from the widget to the bound handler; after each one the helpers check that every counted
// reference is back at rest.

#include "forms/controls.h"
#include "forms/page.h"
#include "forms/widgets.h"
#include "pages/page_registry.h"
#include "pages/title/headline_pulse.h"
#include "support/test_pages.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace design {
// Failure messages show colours as they are stored.
inline void PrintTo(Colour colour, std::ostream* os) {
    *os << QStringLiteral("&H%1").arg(colour.value, 8, 16, QChar(u'0')).toUpper().toStdString();
}
} // namespace design

namespace pages {
// Failure messages name pages as the handlers do.
inline void PrintTo(PageId id, std::ostream* os) {
    *os << pageName(id).toStdString();
}
} // namespace pages

namespace pages_testing {

using forms::Member;
using pages::PageId;

// The quiz's chain as the user meets it: each question page, the box that holds its right
// answer, the page a right answer leads to, and whether that box reveals the page's picture.
// Kept here on its own, so that a wrong row in the program's routing shows as a wrong road.
struct Route {
    PageId page;
    const char* correctBox;
    PageId next;
    bool revealsPicture;
};

inline constexpr Route kRoutes[] = {
    {PageId::Form2, "Check2", PageId::Form3, false},
    {PageId::Form3, "Check3", PageId::Form5, false},
    {PageId::Form5, "Check4", PageId::Form6, false},
    {PageId::Form6, "Check2", PageId::Form7, false},
    {PageId::Form7, "Check1", PageId::Form8, true},
    {PageId::Form8, "Check4", PageId::Form9, false},
    {PageId::Form9, "Check3", PageId::Form10, true},
    {PageId::Form10, "Check1", PageId::Form11, false},
    {PageId::Form11, "Check2", PageId::Form12, false},
    {PageId::Form12, "Check4", PageId::Form13, false},
    {PageId::Form13, "Check3", PageId::Form14, false},
    {PageId::Form14, "Check4", PageId::Form15, false},
    {PageId::Form15, "Check3", PageId::Form16, false},
    {PageId::Form16, "Check4", PageId::Form17, true},
    {PageId::Form17, "Check2", PageId::Form18, false},
};

inline constexpr forms::Status kFail = static_cast<forms::Status>(0x800A0005);

inline QString boxName(const Route& route) {
    return QString::fromLatin1(route.correctBox);
}

// The three answer boxes of a page that are not its correct one.
inline std::vector<QString> otherBoxes(const Route& route) {
    std::vector<QString> others;
    for (const char* name : {"Check1", "Check2", "Check3", "Check4"})
        if (QString::fromLatin1(name) != boxName(route))
            others.push_back(QString::fromLatin1(name));
    return others;
}

// Makes the n-th next call of the member on the object fail; the calls before it go through.
inline void failOnCall(const QString& object, Member member, int n) {
    forms::FaultInjector::instance().failCall(object, member, n, kFail);
}

// The colour most pixels of a widget show when grabbed; for a label, its background.
inline QRgb commonestColour(QWidget* widget) {
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y) & 0xFFFFFFu];
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second)
            best = it;
    return best->first;
}

// The screen colour of a stored &H00BBGGRR.
inline QRgb rgbOf(std::uint32_t stored) {
    return qRgb(static_cast<int>(stored & 0xFF), static_cast<int>((stored >> 8) & 0xFF),
                static_cast<int>((stored >> 16) & 0xFF)) &
           0xFFFFFFu;
}

class Program {
public:
    testing_support::RecordingRuntime rt;
    pages::PageRegistry registry{rt.runtime};

    // Program start: the title page is made, which runs its Load, and shown.
    forms::Page& start() {
        forms::Page& title = registry.reference(PageId::Form1);
        EXPECT_EQ(title.show(), forms::status::Ok);
        return title;
    }

    forms::Page& title() { return page(PageId::Form1); }

    // A page that must exist by now.
    forms::Page& page(PageId id) {
        forms::Page* p = registry.existing(id);
        if (!p) {
            ADD_FAILURE() << pages::pageName(id).toStdString() << " does not exist";
            return registry.reference(id);
        }
        return *p;
    }

    bool isShown(PageId id) const {
        const forms::Page* p = registry.existing(id);
        return p && p->isVisible();
    }

    std::vector<PageId> shownPages() const {
        std::vector<PageId> shown;
        for (PageId id : pages::kAllPages)
            if (isShown(id))
                shown.push_back(id);
        return shown;
    }

    std::size_t pageCount() const { return rt.runtime.pages().size(); }

    // Every page holds only its registry cell's reference and no control is held.
    ::testing::AssertionResult atRest() const {
        for (const auto& page : rt.runtime.pages()) {
            if (page->refCount() != 1)
                return ::testing::AssertionFailure() << page->name().toStdString() << " holds "
                                                     << page->refCount() << " references";
            for (const auto& control : page->controls())
                if (control->refCount() != 0)
                    return ::testing::AssertionFailure()
                           << control->name().toStdString() << " holds " << control->refCount()
                           << " references";
        }
        return ::testing::AssertionSuccess();
    }

    void press(PageId id, const char* button) { click<forms::CommandButton>(id, button); }
    void clickBox(PageId id, const QString& box) { click<forms::CheckBox>(id, box); }

    std::int16_t boxValue(PageId id, const QString& box) {
        std::int16_t value = -1;
        EXPECT_EQ(page(id).control<forms::CheckBox>(box)->value(value), forms::status::Ok);
        return value;
    }

    void setBox(PageId id, const QString& box, bool ticked) {
        if ((boxValue(id, box) == 1) != ticked)
            clickBox(id, box);
    }

    // Ticks the page's correct box if it is not ticked yet and presses "ОК".
    void answerRight(const Route& route) {
        setBox(route.page, boxName(route), true);
        press(route.page, "Command1");
    }

    // From the shown title page: Start, then right answers up to the given question page.
    void passTo(PageId target) {
        press(PageId::Form1, "Command1");
        for (const Route& route : kRoutes) {
            if (route.page == target)
                return;
            answerRight(route);
        }
    }

    // Program start, Start and "ОК" on question 1 with no box ticked.
    void toWrongAnswerPage() {
        start();
        press(PageId::Form1, "Command1");
        press(PageId::Form2, "Command1");
    }

    // Program start and fifteen right answers.
    void toCompletionPage() {
        start();
        passTo(PageId::Form18);
    }

    // One shared clock tick: both headline timers tick once.
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            rt.runtime.timers().tickShared();
        EXPECT_TRUE(atRest()) << "after " << times << " ticks";
    }

    design::Colour backColor(const char16_t* label) {
        return title().control<forms::Label>(label)->backColor();
    }

    pages::title::TitlePageState& pulse() { return title().state<pages::title::TitlePageState>(); }

    // Whether exactly one error was handed back, on this object and member.
    ::testing::AssertionResult reportedOnly(const QString& object, Member member) const {
        if (rt.reported.size() != 1)
            return ::testing::AssertionFailure() << rt.reported.size() << " errors reported";
        const forms::RuntimeError& e = rt.reported.front();
        if (e.object() != object || e.member() != QString::fromLatin1(forms::memberName(member)) ||
            e.status() != kFail)
            return ::testing::AssertionFailure() << "reported " << e.describe().toStdString();
        return ::testing::AssertionSuccess();
    }

private:
    template <class T> void click(PageId id, const QString& name) {
        QWidget* widget = page(id).control<T>(name)->widget();
        QTest::mouseClick(widget, Qt::LeftButton);
        EXPECT_TRUE(atRest()) << "after a click on " << pages::pageName(id).toStdString() << "."
                              << name.toStdString();
    }
};

// The order in which page windows are shown and hidden, as "show Form3", "hide Form2".
class WindowLog : public QObject {
public:
    explicit WindowLog(const Program& program) : program_(program) {
        qApp->installEventFilter(this);
    }
    ~WindowLog() override { qApp->removeEventFilter(this); }

    std::vector<std::string> events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        for (const auto& page : program_.rt.runtime.pages())
            if (watched == page->window())
                events.push_back((event->type() == QEvent::Show ? "show " : "hide ") +
                                 page->name().toStdString());
        return false;
    }

private:
    const Program& program_;
};

inline std::string showEvent(PageId id) {
    return "show " + pages::pageName(id).toStdString();
}
inline std::string hideEvent(PageId id) {
    return "hide " + pages::pageName(id).toStdString();
}

} // namespace pages_testing
