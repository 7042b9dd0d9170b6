// A random walk through the program, checked step by step against a small model of the
// navigation: which pages exist and are shown, every box's tick, the revealed pictures, the
// title page's pulse counters and label colours, program end. Clicks go to the real widgets,
// ticks through the shared clock and closes through the window, so every event takes the
// runtime's own delivery path; an injected failure is placed on one of the status calls the
// event is about to make, and the model knows what the handler has done before that call.
// The model keeps its own answer key and pulse colours, not the program's, so that a wrong
// entry in the program's tables shows as a difference. The seed is printed so that a failing
// walk can be replayed (QUIZ_MODEL_SEED); QUIZ_MODEL_STEPS shortens it, e.g. under the
// sanitizers.
#include "forms/fault_injector.h"
#include "forms/page.h"
#include "forms/widgets.h"
#include "pages/page_registry.h"
#include "pages/title/headline_pulse.h"
#include "support/test_pages.h"

#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using pages::PageId;

// The fifteen questions in their order: the page, the box that holds the right answer, the
// page that a right answer leads to, and whether ticking that box reveals the page's picture.
// Every wrong answer leads to Form4.
struct Question {
    int page;
    int correctBox; // 1..4, Check1 the top box
    int next;
    bool revealsPicture;
};

constexpr std::array<Question, 15> kQuestions{{
    {2, 2, 3, false},
    {3, 3, 5, false},
    {5, 4, 6, false},
    {6, 2, 7, false},
    {7, 1, 8, true},
    {8, 4, 9, false},
    {9, 3, 10, true},
    {10, 1, 11, false},
    {11, 2, 12, false},
    {12, 4, 13, false},
    {13, 3, 14, false},
    {14, 4, 15, false},
    {15, 3, 16, false},
    {16, 4, 17, true},
    {17, 2, 18, false},
}};
constexpr int kWrongAnswerPage = 4;

const Question* questionOn(int page) {
    for (const Question& q : kQuestions)
        if (q.page == page)
            return &q;
    return nullptr;
}

QString formName(int page) {
    return QStringLiteral("Form%1").arg(page);
}
QString boxName(int box) {
    return QStringLiteral("Check%1").arg(box);
}

// The headline colours for a pulse counter n: red is |n - 256| with 256 counting as 255;
// Label1 is &H000000rr and Label2 &H000504rr.
std::uint32_t headlineRed(int n) {
    return static_cast<std::uint32_t>(std::min(std::abs(n - 256), 255));
}
design::Colour label1Colour(int n) {
    return design::Colour{headlineRed(n)};
}
design::Colour label2Colour(int n) {
    return design::Colour{0x00050400u | headlineRed(n)};
}

// One status call a handler makes: the object it is made on and the member.
struct Call {
    QString object;
    forms::Member member;
};

// What one step does to the program.
enum class Kind { Tick, Click, Close };
struct Action {
    Kind kind = Kind::Tick;
    int page = 0;    // 1..18, for clicks and closes
    QString control; // "Check3", "Command1", for clicks
};

constexpr design::Colour kHeadlineDesignColour{0x00FFFF00};

struct Model {
    std::array<bool, 19> exists{};
    std::array<bool, 19> shown{};
    std::array<std::array<bool, 5>, 19> ticked{}; // [page][1..4]
    std::array<bool, 19> revealed{};
    std::optional<int> pulse1, pulse2;
    design::Colour label1 = kHeadlineDesignColour, label2 = kHeadlineDesignColour;
    bool ended = false;

    // Filled while an action runs: the calls made so far, and the one that is to fail.
    std::vector<Call> calls;
    int failAt = -1;
    std::optional<Call> failed;

    Model() {
        exists[1] = true;
        shown[1] = true;
    }

    // A status call: false when it is the one that fails, which abandons the handler.
    bool call(QString object, forms::Member member) {
        calls.push_back({object, member});
        if (static_cast<int>(calls.size()) - 1 == failAt) {
            failed = calls.back();
            return false;
        }
        return true;
    }
    bool show(int page) {
        exists[page] = true; // the registry creates the page before showing it
        if (!call(formName(page), forms::Member::Show))
            return false;
        shown[page] = !ended;
        return true;
    }
    bool hide(int page) {
        exists[page] = true;
        if (!call(formName(page), forms::Member::Visible))
            return false;
        shown[page] = false;
        return true;
    }
    void end() {
        ended = true;
        shown.fill(false);
    }

    static void pulse(std::optional<int>& n) {
        n = n.value_or(0) + 10;
        if (*n > 510)
            n = 0;
    }
    void tick() {
        if (ended)
            return;
        // Timer2 is stored before Timer1, so it ticks first.
        pulse(pulse2);
        if (call(QStringLiteral("Form1.Label2"), forms::Member::BackColor))
            label2 = label2Colour(*pulse2);
        pulse(pulse1);
        if (call(QStringLiteral("Form1.Label1"), forms::Member::BackColor))
            label1 = label1Colour(*pulse1);
    }

    // Closing a page through its window frame hides it, with no handler involved; the program
    // ends when that leaves no page shown, as after any event (see run).
    void close(int page) { shown[page] = false; }

    void click(int page, const QString& control) {
        const QString pageName = formName(page);
        if (const Question* q = questionOn(page)) {
            if (control == u"Command1") {
                if (!call(pageName + u'.' + boxName(q->correctBox), forms::Member::Value))
                    return;
                const int next = ticked[page][q->correctBox] ? q->next : kWrongAnswerPage;
                if (show(next))
                    hide(page);
                return;
            }
            const int box = control.back().digitValue();
            ticked[page][box] = !ticked[page][box];
            if (q->revealsPicture && box == q->correctBox) {
                if (!call(pageName + u'.' + control, forms::Member::Value) || !ticked[page][box])
                    return;
                if (call(pageName + QStringLiteral(".Image1"), forms::Member::Visible))
                    revealed[page] = true;
            }
            return;
        }
        const bool first = control == u"Command1";
        switch (page) {
        case 1: // Start, Exit
            if (!first)
                return end();
            if (show(kQuestions.front().page))
                hide(1);
            return;
        case 4: // Exit, Start over
            if (first)
                return end();
            if (hide(4))
                show(1);
            return;
        case 18: // Start over, Exit
            if (!first)
                return end();
            show(1);
            return;
        default:
            return;
        }
    }

    void run(const Action& a) {
        calls.clear();
        failed.reset();
        switch (a.kind) {
        case Kind::Tick:
            tick();
            break;
        case Kind::Click:
            click(a.page, a.control);
            break;
        case Kind::Close:
            close(a.page);
            break;
        }
        // An event that leaves no page shown ends the program (the last shown page closed, or
        // a Start over that hid its page but could not show the title).
        if (!ended && std::find(shown.begin(), shown.end(), true) == shown.end())
            end();
    }
};

// The program as a test starts it: the title page made, loaded and shown.
struct World {
    testing_support::RecordingRuntime rt;
    pages::PageRegistry registry{rt.runtime};
    std::array<forms::Page*, 19> seen{};

    World() { registry.reference(PageId::Form1).show(); }
};

QStringList controlsOf(int page) {
    if (questionOn(page))
        return {QStringLiteral("Check1"), QStringLiteral("Check2"), QStringLiteral("Check3"),
                QStringLiteral("Check4"), QStringLiteral("Command1")};
    return {QStringLiteral("Command1"), QStringLiteral("Command2")};
}

bool isExit(int page, const QString& control) {
    return (page == 1 && control == u"Command2") || (page == 4 && control == u"Command1") ||
           (page == 18 && control == u"Command2");
}

struct Walk {
    std::uint32_t seed;
    long steps;
    std::mt19937 rng;
    std::unique_ptr<World> world = std::make_unique<World>();
    Model model;
    std::size_t reportedBefore = 0;
    long step = 0;
    // Coverage, printed at the end so a change that starves the walk shows.
    long faults = 0, restarts = 0, completions = 0, reveals = 0, wraps = 0, closes = 0;

    Walk(std::uint32_t s, long n) : seed(s), steps(n), rng(s) {}

    std::string where() const {
        return "seed " + std::to_string(seed) + ", step " + std::to_string(step) +
               " (replay with QUIZ_MODEL_SEED=" + std::to_string(seed) + ")";
    }
    int uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

    Action pick() {
        std::vector<int> shownPages;
        for (int p = 1; p <= 18; ++p)
            if (model.shown[p])
                shownPages.push_back(p);
        if (shownPages.empty() || chance(0.25))
            return {Kind::Tick, 0, {}};
        // Closing through the frame is rare, and rarer still for the last shown page, which
        // ends the program and so costs a fresh one.
        if (chance(shownPages.size() > 1 ? 0.01 : 0.002))
            return {Kind::Close, shownPages[uniform(static_cast<int>(shownPages.size()))], {}};
        for (;;) {
            const int page = shownPages[uniform(static_cast<int>(shownPages.size()))];
            // Lean towards ticking the right box, or the walk seldom gets far down the chain.
            if (const Question* q = questionOn(page); q && chance(0.5)) {
                if (!model.ticked[page][q->correctBox])
                    return {Kind::Click, page, boxName(q->correctBox)};
            }
            const QStringList controls = controlsOf(page);
            const QString control = controls[uniform(static_cast<int>(controls.size()))];
            // Exit is rare: each one costs a fresh program.
            if (isExit(page, control) && !chance(0.005))
                continue;
            return {Kind::Click, page, control};
        }
    }

    void deliver(const Action& a) {
        if (a.kind == Kind::Tick) {
            world->rt.runtime.timers().tickShared();
            return;
        }
        forms::Page* page = world->registry.existing(static_cast<PageId>(a.page));
        ASSERT_NE(page, nullptr) << where();
        if (a.kind == Kind::Close) {
            page->window()->close();
            return;
        }
        QWidget* widget = a.control.startsWith(u"Check")
                              ? page->control<forms::CheckBox>(a.control)->widget()
                              : page->control<forms::CommandButton>(a.control)->widget();
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    void stepOnce() {
        const Action action = pick();
        // Sometimes one of the event's status calls fails: find them on a copy, arm one.
        if (chance(0.1)) {
            Model dry = model;
            dry.run(action);
            if (!dry.calls.empty()) {
                model.failAt = uniform(static_cast<int>(dry.calls.size()));
                const Call& c = dry.calls[model.failAt];
                forms::FaultInjector::instance().failNext(c.object, c.member,
                                                          forms::status::InvalidPropertyValue);
                ++faults;
            }
        }
        const bool revealedBefore = model.revealed[7] || model.revealed[9] || model.revealed[16];
        model.run(action);
        model.failAt = -1;
        deliver(action);
        if (model.shown[18] && action.kind == Kind::Click && action.page == 17 &&
            action.control == u"Command1")
            ++completions;
        if (!revealedBefore && (model.revealed[7] || model.revealed[9] || model.revealed[16]))
            ++reveals;
        if (action.kind == Kind::Tick && model.pulse1 == 0)
            ++wraps;
        if (action.kind == Kind::Close)
            ++closes;
        compare(action);
    }

    void compare(const Action& action) {
        SCOPED_TRACE(where());
        World& w = *world;
        // The armed failure was used up by the call it was meant for.
        if (model.failed) {
            ASSERT_FALSE(
                forms::FaultInjector::instance().take(model.failed->object, model.failed->member))
                << "armed failure not reached";
        }
        // Exactly the expected error came back.
        ASSERT_EQ(w.rt.reported.size(), reportedBefore + (model.failed ? 1 : 0));
        if (model.failed) {
            const forms::RuntimeError& e = w.rt.reported.back();
            EXPECT_EQ(e.object(), model.failed->object);
            EXPECT_EQ(e.member(), QString::fromLatin1(forms::memberName(model.failed->member)));
            EXPECT_EQ(e.status(), forms::status::InvalidPropertyValue);
        }
        reportedBefore = w.rt.reported.size();

        ASSERT_EQ(w.rt.runtime.hasEnded(), model.ended);
        ASSERT_EQ(w.rt.endHookCalls, model.ended ? 1 : 0);
        std::size_t existing = 0;
        for (int p = 1; p <= 18; ++p) {
            forms::Page* page = w.registry.existing(static_cast<PageId>(p));
            ASSERT_EQ(page != nullptr, model.exists[p]) << "Form" << p << " existence";
            if (!page)
                continue;
            ++existing;
            // One instance per page: once made, the cell never changes.
            if (!w.seen[p])
                w.seen[p] = page;
            ASSERT_EQ(page, w.seen[p]) << "Form" << p << " replaced";
            ASSERT_EQ(page->isVisible(), model.shown[p]) << "Form" << p << " shown";
            ASSERT_EQ(page->refCount(), 1) << "Form" << p << " references";
            for (const auto& c : page->controls())
                ASSERT_EQ(c->refCount(), 0) << c->name().toStdString() << " references";
            if (const Question* q = questionOn(p)) {
                for (int b = 1; b <= 4; ++b) {
                    const auto box =
                        page->control<forms::CheckBox>(QStringLiteral("Check%1").arg(b));
                    ASSERT_EQ(box->box()->isChecked(), model.ticked[p][b])
                        << "Form" << p << ".Check" << b;
                }
                const bool pictureShown = page->control<forms::Image>(u"Image1")->isVisible();
                ASSERT_EQ(pictureShown, q->revealsPicture ? model.revealed[p] : true)
                    << "Form" << p << ".Image1";
            }
        }
        ASSERT_EQ(w.rt.runtime.pages().size(), existing) << "a page made twice";

        forms::Page& title = *w.registry.existing(PageId::Form1);
        auto& counters = title.state<pages::title::TitlePageState>();
        auto same = [](const forms::GeneralValue& real, const std::optional<int>& expected) {
            return real.isEmpty() ? !expected : (expected && real.toInt16() == *expected);
        };
        ASSERT_TRUE(same(counters.timer1, model.pulse1))
            << "Timer1 counter " << counters.timer1.toInt16();
        ASSERT_TRUE(same(counters.timer2, model.pulse2))
            << "Timer2 counter " << counters.timer2.toInt16();
        ASSERT_EQ(title.control<forms::Label>(u"Label1")->backColor().value, model.label1.value);
        ASSERT_EQ(title.control<forms::Label>(u"Label2")->backColor().value, model.label2.value);

        // After Exit, the last close or an event that left no page shown, the run goes on with
        // a fresh program.
        if (model.ended && action.kind != Kind::Tick) {
            world.reset();
            world = std::make_unique<World>();
            model = Model{};
            reportedBefore = 0;
            ++restarts;
        }
    }
};

long stepsToRun() {
    if (const char* s = std::getenv("QUIZ_MODEL_STEPS"))
        return std::atol(s);
    return 100000;
}

std::uint32_t seedToUse() {
    if (const char* s = std::getenv("QUIZ_MODEL_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
    return std::random_device{}();
}

TEST(NavigationModel, RandomWalkMatchesTheModel) {
    Walk walk(seedToUse(), stepsToRun());
    std::printf("navigation model: seed %u, %ld steps\n", walk.seed, walk.steps);
    walk.compare({Kind::Tick, 0, {}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (walk.step = 1; walk.step <= walk.steps; ++walk.step) {
        walk.stepOnce();
        if (::testing::Test::HasFailure())
            FAIL() << "model and program differ at " << walk.where();
    }
    std::printf("navigation model: %ld failures injected, %ld restarts, %ld completions, %ld first "
                "reveals, %ld pulse wraps, %ld closes\n",
                walk.faults, walk.restarts, walk.completions, walk.reveals, walk.wraps,
                walk.closes);
}

} // namespace
