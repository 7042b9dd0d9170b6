// Event delivery: clicks and ticks reach their bound handlers, an error a handler hands back
// is reported and the next event still runs, and program end stops everything.
#include "forms/widgets.h"
#include "support/test_pages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;
using forms::Member;

namespace {
// The status injected in place of Show's result; the report must show it in hex.
constexpr forms::Status kFail = static_cast<forms::Status>(0x800A0001);

// What the handlers below saw, shared with the test body.
struct Seen {
    std::vector<std::string> events;
    // Starts at -1 so a click handler that never ran cannot pass for an unchecked box.
    std::int16_t valueAtClick = -1;
};
// Handlers are free functions that reach the fixture's Seen only through this pointer. SetUp sets
// it and TearDown clears it, so it never points at a finished fixture.
Seen* g_seen = nullptr;

void onBoxClick(forms::Page& page) {
    auto box = page.control<forms::CheckBox>(u"Check1");
    // When value() reports an error, forms::test leaves the handler here and the push below is
    // skipped.
    forms::test(box->value(g_seen->valueAtClick), *box, Member::Value);
    g_seen->events.push_back("Check1");
}
void onButtonClick(forms::Page& page) {
    // This is the call the fault injector makes fail. The record of Command1 then never happens.
    forms::test(page.show(), page, Member::Show);
    g_seen->events.push_back("Command1");
}
void onTimer(forms::Page& page) {
    g_seen->events.push_back(page.name().toStdString() + ".Timer1");
}
void onLoad(forms::Page& page) {
    g_seen->events.push_back(page.name().toStdString() + ".Load");
}

// An empty control name binds the page's own Load. Check2 on the small page has no binding, and
// one test relies on that.
constexpr forms::Binding kBindings[] = {
    {"", forms::Event::Load, &onLoad},
    {"Check1", forms::Event::Click, &onBoxClick},
    {"Command1", forms::Event::Click, &onButtonClick},
    {"Timer1", forms::Event::Timer, &onTimer},
};

// rt gathers the errors the runtime reports and counts end-hook calls, for the tests to inspect.
struct DispatchTest : ::testing::Test {
    Seen seen;
    RecordingRuntime rt;
    void SetUp() override { g_seen = &seen; }
    void TearDown() override { g_seen = nullptr; }
};
} // namespace

TEST_F(DispatchTest, AClickedBoxHasToggledBeforeItsHandlerRuns) {
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), kBindings);
    QTest::mouseClick(page.control<forms::CheckBox>(u"Check1")->widget(), Qt::LeftButton);
    // The box had already toggled to 1 when its handler read the value.
    EXPECT_EQ(seen.valueAtClick, 1);
    QTest::mouseClick(page.control<forms::CheckBox>(u"Check1")->widget(), Qt::LeftButton);
    EXPECT_EQ(seen.valueAtClick, 0);
    // A box with no handler only toggles.
    QTest::mouseClick(page.control<forms::CheckBox>(u"Check2")->widget(), Qt::LeftButton);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"Check1", "Check1"}));
}

TEST_F(DispatchTest, AHandedBackErrorIsReportedAndTheNextEventRuns) {
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), kBindings);
    // Only the next Show on Form9 returns kFail; the click handler is what makes that call.
    forms::FaultInjector::instance().failNext("Form9", Member::Show, kFail);
    QWidget* button = page.control<forms::CommandButton>(u"Command1")->widget();
    QTest::mouseClick(button, Qt::LeftButton);
    // The error is reported through the runtime and not thrown out of the click.
    ASSERT_EQ(rt.reported.size(), 1u);
    const forms::RuntimeError& e = rt.reported.front();
    EXPECT_EQ(e.status(), kFail);
    EXPECT_EQ(e.object(), QStringLiteral("Form9"));
    EXPECT_EQ(e.member(), QStringLiteral("Show"));
    EXPECT_EQ(e.interfaceId(), smallPage("Form9").interfaceGuid);
    EXPECT_TRUE(e.describe().contains(QStringLiteral("0x800A0001")));
    EXPECT_TRUE(seen.events.empty()) << "the handler's later steps were skipped";

    // The injection covered one call only: the second click's Show succeeds and nothing new is
    // reported.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"Command1"}));
    EXPECT_EQ(rt.reported.size(), 1u);
    // The run that was cut short leaves no count on the page.
    EXPECT_EQ(page.refCount(), 0);
}

TEST_F(DispatchTest, SpaceAndEitherEnterPressAFocusedButton) {
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), kBindings);
    ASSERT_EQ(page.show(), forms::status::Ok);
    QWidget* button = page.control<forms::CommandButton>(u"Command1")->widget();
    button->setFocus();
    ASSERT_EQ(page.window()->focusWidget(), button);
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.events.clear();
        // keyClick sends a press and a non-repeat release, so each key must press the button
        // exactly once.
        QTest::keyClick(page.window()->focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(seen.events, (std::vector<std::string>{"Command1"}));

        // A held key repeats as pairs of release and press marked as repeats; it presses the
        // button once, or a held Enter would run on through the next page's focused button.
        seen.events.clear();
        // Builds the key events by hand so the repeat flag can be set on each.
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, c.key, c.modifiers, QString(), repeat);
            QApplication::sendEvent(page.window()->focusWidget(), &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < 3; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        // Only this final release is not a repeat, and it completes the single press.
        send(QEvent::KeyRelease, false);
        EXPECT_EQ(seen.events, (std::vector<std::string>{"Command1"})) << "held";
    }
    // A box keeps to Space: Enter does not toggle it.
    QWidget* box = page.control<forms::CheckBox>(u"Check1")->widget();
    box->setFocus();
    seen.events.clear();
    // Return on a focused box neither toggles it nor runs its Click handler.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(seen.events.empty());
}

TEST_F(DispatchTest, TimersDueTogetherTickInStoredOrderWhetherShownOrHidden) {
    forms::Page& a = rt.runtime.createPage(smallPage("Form2"), kBindings);
    forms::Page& b = rt.runtime.createPage(smallPage("Form3"), kBindings);
    rt.runtime.load(a);
    rt.runtime.load(b);
    // Drops the two Load events so only ticks are compared.
    seen.events.clear();
    ASSERT_EQ(a.show(), forms::status::Ok); // Form3 stays hidden
    // Each shared tick runs Timer1 on every loaded page in load order, Form2 then Form3, whether
    // or not the page is shown.
    rt.runtime.timers().tickShared();
    rt.runtime.timers().tickShared();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"Form2.Timer1", "Form3.Timer1", "Form2.Timer1",
                                                     "Form3.Timer1"}));
}

TEST_F(DispatchTest, LoadRunsOnceWhenThePageIsLoaded) {
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), kBindings);
    EXPECT_TRUE(seen.events.empty()) << "creation alone runs nothing";
    // Loading is the step that runs the Load binding, exactly once.
    rt.runtime.load(page);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"Form9.Load"}));
}

TEST_F(DispatchTest, ProgramEndHidesEveryPageAndDeliversNothingMore) {
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), kBindings);
    forms::Page& hidden = rt.runtime.createPage(smallPage("Form8"), kBindings);
    rt.runtime.load(page);
    ASSERT_EQ(page.show(), forms::status::Ok);
    seen.events.clear();
    // Ends the program while one page is shown and another was only created.
    rt.runtime.endProgram();
    EXPECT_TRUE(rt.runtime.hasEnded());
    // The end hook runs once, and both pages are hidden, the unshown one included.
    EXPECT_EQ(rt.endHookCalls, 1);
    EXPECT_FALSE(page.isVisible());
    EXPECT_FALSE(hidden.isVisible());
    // After the end, neither a tick nor a click reaches any handler.
    rt.runtime.timers().tickShared();
    QTest::mouseClick(page.control<forms::CommandButton>(u"Command1")->widget(), Qt::LeftButton);
    EXPECT_TRUE(seen.events.empty());
}

TEST_F(DispatchTest, ClosingThroughTheFrameHidesAndTheLastCloseEndsTheProgram) {
    forms::Page& first = rt.runtime.createPage(smallPage("Form9"), kBindings);
    forms::Page& second = rt.runtime.createPage(smallPage("Form8"), kBindings);
    ASSERT_EQ(first.show(), forms::status::Ok);
    ASSERT_EQ(second.show(), forms::status::Ok);
    QTest::mouseClick(first.control<forms::CheckBox>(u"Check1")->widget(), Qt::LeftButton);

    // Closing through the frame only hides a page while another is still shown, so the program
    // goes on.
    first.window()->close();
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(rt.runtime.hasEnded());
    // Showing again reuses the same page, so Check1 keeps the 1 set by the earlier click.
    ASSERT_EQ(first.show(), forms::status::Ok);
    std::int16_t value = 0;
    ASSERT_EQ(first.control<forms::CheckBox>(u"Check1")->value(value), forms::status::Ok);
    EXPECT_EQ(value, 1) << "a closed page comes back as it was";

    first.window()->close();
    // Closing the last shown page is what ends the program.
    second.window()->close();
    EXPECT_TRUE(rt.runtime.hasEnded());
}
