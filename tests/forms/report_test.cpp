// Reports of handed-back errors: the message box holds up no event, so timers tick on while it
// is shown; and an event that leaves no page shown ends the program once its report is read.
#include "forms/widgets.h"
#include "support/test_pages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace testing_support;
using forms::Member;

namespace {
constexpr forms::Status kFail = static_cast<forms::Status>(0x800A0001);

// What the page's button and timer do in each case.
std::function<void(forms::Page&)> g_onClick;
// The bindings below are constexpr and their lambdas capture nothing, so they reach each test's
// behaviour through these globals, which the tests set and clear.
std::function<void(forms::Page&)> g_onTick;
int g_loads = 0;

constexpr forms::Binding kBindings[] = {
    {"Command1", forms::Event::Click, [](forms::Page& page) { g_onClick(page); }},
    {"Timer1", forms::Event::Timer, [](forms::Page& page) { g_onTick(page); }},
};
// Bound with an empty control name; it only counts how often Load runs, so a case can check that
// Load ran.
constexpr forms::Binding kLoadOnly[] = {{"", forms::Event::Load, [](forms::Page&) { ++g_loads; }}};

void fail(forms::Page& page) {
    // Hands kFail to the runtime as though a Visible call on the page had failed, so it is
    // reported as a status call's failure would be; the report shows the status in hex.
    forms::test(kFail, page, Member::Visible);
}

void press(forms::Page& page) {
    QTest::mouseClick(page.control<forms::CommandButton>(u"Command1")->widget(), Qt::LeftButton);
}

// Runs the message loop until the condition holds or five seconds have passed.
bool waitFor(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // qWait runs the event loop in short slices, so timers and the report box keep working
        // while the test waits.
        QTest::qWait(5);
    }
    return true;
}

// A runtime that shows its reports as the program does, and records them too.
struct ReportTest : ::testing::Test {
    RecordingRuntime rt;
    int ticks = 0;
    // Should a report ever hold up the loop again, this closes its box instead of hanging.
    QTimer watchdog;

    void SetUp() override {
        // Each error is recorded and then shown to the user, so the tests can check both the list
        // and the message box.
        rt.runtime.setReporter([this](const forms::RuntimeError& e) {
            rt.reported.push_back(e);
            rt.runtime.reportToUser(e);
        });
        // The globals outlive each test, so SetUp puts safe handlers in place before any page is
        // built.
        g_onClick = [](forms::Page&) {};
        g_onTick = [this](forms::Page&) { ++ticks; };
        watchdog.callOnTimeout([] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        // Ten seconds, longer than waitFor's five-second deadline, so a waiting test gives up
        // before the watchdog closes a box.
        watchdog.start(10000);
    }
    void TearDown() override {
        // g_onTick captures this fixture, so it must be cleared before the fixture is destroyed or
        // a later tick would reach a dead object.
        g_onClick = nullptr;
        g_onTick = nullptr;
    }

    forms::Page& shownPage() {
        forms::Page& page = rt.runtime.createPage(smallPage("Form9"), kBindings);
        // The page is loaded before it is shown, as the program does with its pages.
        rt.runtime.load(page);
        EXPECT_EQ(page.show(), forms::status::Ok);
        return page;
    }

    static void closeReport(QMessageBox* box) { box->button(QMessageBox::Ok)->click(); }
};
} // namespace

TEST_F(ReportTest, TimersTickOnWhileAReportIsShown) {
    shownPage();
    // Only the first tick fails; the later ones just count, which is how the test sees that
    // ticking goes on under the report.
    g_onTick = [this](forms::Page& page) {
        if (++ticks == 1)
            fail(page);
    };
    ASSERT_TRUE(waitFor([&] { return rt.runtime.reportShown() != nullptr; }));
    QMessageBox* box = rt.runtime.reportShown();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), box) << "the pages take no input meanwhile";
    EXPECT_TRUE(box->text().contains(QStringLiteral("0x800A0001")));

    const int ticksAtReport = ticks;
    // Five further ticks while the box is still open show that reporting does not hold up the
    // timers.
    EXPECT_TRUE(waitFor([&] { return ticks >= ticksAtReport + 5; }))
        << "the timer stopped while the report was shown: " << ticks - ticksAtReport << " ticks";
    EXPECT_EQ(rt.runtime.reportShown(), box);
    // Only the first tick failed, so exactly one error was reported.
    EXPECT_EQ(rt.reported.size(), 1u);
    closeReport(box);
    EXPECT_EQ(rt.runtime.reportShown(), nullptr);
    // Closing the report with a page still shown must not end the program.
    EXPECT_FALSE(rt.runtime.hasEnded()) << "the page is still shown";
}

TEST_F(ReportTest, ErrorsWhileAReportIsShownAreCountedInItsBox) {
    forms::Page& page = shownPage();
    g_onTick = fail;
    // tickShared delivers one tick at once, and it returns even after opening a report, which is
    // why the following ticks can run.
    rt.runtime.timers().tickShared();
    QMessageBox* box = rt.runtime.reportShown();
    ASSERT_NE(box, nullptr);
    rt.runtime.timers().tickShared();
    rt.runtime.timers().tickShared();
    EXPECT_EQ(rt.reported.size(), 3u) << "each error is reported";
    // Later errors join the open box instead of opening a second one.
    EXPECT_EQ(rt.runtime.reportShown(), box) << "in the one box";
    // The first error opened the box; the two that followed are counted in its informative text.
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral("ещё ошибок: 2")))
        << box->informativeText().toStdString();

    closeReport(box);
    rt.runtime.timers().tickShared();
    ASSERT_NE(rt.runtime.reportShown(), nullptr) << "an error after the box is closed opens one";
    // A box opened after the last one was closed starts with no count of further errors.
    EXPECT_TRUE(rt.runtime.reportShown()->informativeText().isEmpty());
    // A reported Visible failure does not itself hide the page.
    EXPECT_TRUE(page.isVisible());
}

TEST_F(ReportTest, AnEventThatLeavesNoPageShownEndsTheProgramOnceItsReportIsRead) {
    forms::Page& page = shownPage();
    g_onClick = [](forms::Page& p) {
        // The page is hidden before the failure, so when the event ends no page is shown.
        ASSERT_EQ(p.setVisible(false), forms::status::Ok);
        fail(p);
    };
    press(page);
    ASSERT_FALSE(page.isVisible());
    QMessageBox* box = rt.runtime.reportShown();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(rt.runtime.hasEnded()) << "ended before the report was read";
    rt.runtime.timers().tickShared();
    rt.runtime.timers().tickShared();
    EXPECT_FALSE(rt.runtime.hasEnded()) << "a tick ended the program under the report";
    // Both ticks ran even though no page was shown, because the program has not yet ended.
    EXPECT_EQ(ticks, 2);

    closeReport(box);
    // Reading the report is what ends the program.
    EXPECT_TRUE(rt.runtime.hasEnded());
    // The end hook runs once, not once per tick or per report.
    EXPECT_EQ(rt.endHookCalls, 1);
    EXPECT_EQ(rt.runtime.exitStatus(), 1) << "an end brought about by an error";
}

TEST(Report, OnlyAPageLeftHiddenAfterTheWholeEventEndsTheProgram) {
    // The reports are recorded only, so each is read at once.
    struct Case {
        const char* name;
        std::function<void(forms::Page&)> click;
        bool ends;
        int status;
    };
    const Case cases[] = {
        {"hide, then show",
         [](forms::Page& p) {
             forms::test(p.setVisible(false), p, Member::Visible);
             // forms::test passes real statuses through; an Ok status reports nothing.
             forms::test(p.show(), p, Member::Show);
         },
         false, 0},
        {"hide, then make a page whose Load runs, and show it",
         [](forms::Page& p) {
             forms::test(p.setVisible(false), p, Member::Visible);
             forms::Runtime& runtime = forms::Runtime::current();
             forms::Page& next = runtime.createPage(smallPage("Form10"), kLoadOnly);
             // Reset just before load, so the count holds only this Load.
             g_loads = 0;
             runtime.load(next);
             EXPECT_EQ(g_loads, 1) << "the Load ran inside the click";
             // Showing the new page leaves a page shown when the click ends, so the program goes
             // on.
             forms::test(next.show(), next, Member::Show);
         },
         false, 0},
        {"hide, then fail",
         [](forms::Page& p) {
             forms::test(p.setVisible(false), p, Member::Visible);
             fail(p);
         },
         true, 1},
        {"fail with the page shown", fail, false, 0},
        {"hide only", [](forms::Page& p) { forms::test(p.setVisible(false), p, Member::Visible); },
         true, 0},
        // Whatever hides a page's window, the runtime hears of it.
        {"the window hidden behind the page's back", [](forms::Page& p) { p.window()->hide(); },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRuntime local;
        std::size_t reportedAtEnd = 0;
        // The hook records how many reports exist at the moment of ending, so the check further
        // down can tell whether the end came before its report.
        local.runtime.setEndHook([&] { reportedAtEnd = local.reported.size(); });
        forms::Page& page = local.runtime.createPage(smallPage("Form9"), kBindings);
        // g_onTick is not set by this test; only the click is driven, so no tick handler is
        // needed.
        g_onClick = c.click;
        ASSERT_EQ(page.show(), forms::status::Ok);
        press(page);
        EXPECT_EQ(local.runtime.hasEnded(), c.ends);
        // An error with the page still shown does not set an exit status, and an end with no error
        // gives 0.
        EXPECT_EQ(local.runtime.exitStatus(), c.status);
        if (c.ends) {
            EXPECT_EQ(reportedAtEnd, local.reported.size()) << "ended before its report";
        }
    }
    // Cleared so that no later test reaches this loop's last case through the global.
    g_onClick = nullptr;
}
