// The headline pulse on the title page: the colours of both labels tick by tick, a cycle of
// 52 ticks, the phase kept while the page is hidden, and a failed colour store.
#include "page_program.h"

using namespace pages_testing;
using design::Colour;

namespace {
// Looks up a label on the title page and returns its widget; title() records a test failure if
// Form1 has not been made yet.
QWidget* labelWidget(Program& p, const char16_t* label) {
    return p.title().control<forms::Label>(label)->widget();
}
} // namespace

// Colours are stored as &H00BBGGRR, so the stored 0x00FFFF00 has blue and green at full and red at
// zero, which shows on screen as qRgb(0, 255, 255).
TEST(TitlePagePulse, LabelsShowTheirStoredCyanUntilTheirOwnTimerTicks) {
    Program p;
    forms::Page& title = p.start();
    for (const char16_t* label : {u"Label1", u"Label2"}) {
        EXPECT_EQ(p.backColor(label), Colour{0x00FFFF00});
        // The mask drops the alpha byte, because commonestColour compares only 24-bit colours.
        EXPECT_EQ(commonestColour(labelWidget(p, label)), qRgb(0, 255, 255) & 0xFFFFFFu);
    }
    EXPECT_TRUE(p.pulse().timer1.isEmpty());

    // The handler is delivered straight to the page rather than through the shared clock, so only
    // timer1 and Label1 move.
    p.rt.runtime.deliver(title, &pages::title::Timer1_Timer);
    EXPECT_EQ(p.backColor(u"Label1"), Colour{0x000000F6});
    EXPECT_EQ(p.backColor(u"Label2"), Colour{0x00FFFF00}) << "Label2 follows only its own timer";
    EXPECT_TRUE(p.pulse().timer2.isEmpty());
    EXPECT_TRUE(p.atRest());
}

TEST(TitlePagePulse, EachTickGivesBothLabelsTheirColourExactly) {
    struct Row {
        int tick;
        std::uint32_t label1;
        std::uint32_t label2;
    };
    // In each row, the red byte falls by 10 per tick (tick 2 gives EC = 236) until it passes zero
    // near tick 26, then climbs back, and tick 52 gives FF. Label2 keeps its green 04 and blue 05
    // bytes throughout.
    const Row rows[] = {
        {1, 0x000000F6, 0x000504F6},  {2, 0x000000EC, 0x000504EC},  {24, 0x00000010, 0x00050410},
        {25, 0x00000006, 0x00050406}, {26, 0x00000004, 0x00050404}, {27, 0x0000000E, 0x0005040E},
        {51, 0x000000FE, 0x000504FE}, {52, 0x000000FF, 0x000504FF}, {53, 0x000000F6, 0x000504F6},
    };
    Program p;
    p.start();
    int ticked = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("tick " + std::to_string(row.tick));
        // The rows hold cumulative tick numbers, so only the difference is ticked; tick() also
        // checks that references are at rest.
        p.tick(row.tick - ticked);
        ticked = row.tick;
        EXPECT_EQ(p.backColor(u"Label1"), Colour{row.label1});
        EXPECT_EQ(p.backColor(u"Label2"), Colour{row.label2});
        // rgbOf turns the stored BGR order into the screen's RGB, so the drawn widget must match
        // the stored colour.
        EXPECT_EQ(commonestColour(labelWidget(p, u"Label1")), rgbOf(row.label1));
        EXPECT_EQ(commonestColour(labelWidget(p, u"Label2")), rgbOf(row.label2));
    }
}

// Both counters step by 10 and wrap at 520, which makes a 52-tick cycle; running 104 ticks lets
// the second cycle be checked against the first.
TEST(TitlePagePulse, EveryFiftyTwoTicksCountersAndColoursRepeat) {
    Program p;
    p.start();
    std::vector<std::pair<Colour, Colour>> seen;
    for (int k = 1; k <= 104; ++k) {
        SCOPED_TRACE("tick " + std::to_string(k));
        p.tick();
        EXPECT_EQ(p.pulse().timer1.toInt16(), 10 * k % 520);
        EXPECT_EQ(p.pulse().timer2.toInt16(), 10 * k % 520);
        seen.emplace_back(p.backColor(u"Label1"), p.backColor(u"Label2"));
        if (k > 52) {
            // seen[k - 1] holds tick k, so this compares tick k with tick k - 52.
            EXPECT_EQ(seen[k - 1], seen[k - 53]);
        }
    }
    EXPECT_NE(seen[0], seen[1]) << "the colour moves every tick";
}

TEST(TitlePagePulse, PhaseCarriesOnWhileTheTitlePageIsHidden) {
    Program p;
    forms::Page& title = p.start();
    p.tick(20);
    p.press(PageId::Form1, "Command1"); // Start hides the title page
    ASSERT_FALSE(title.isVisible());
    p.tick(30);
    // Twenty ticks before hiding and thirty while hidden give tick 50, whose red byte is F4.
    EXPECT_EQ(p.backColor(u"Label1"), Colour{0x000000F4}) << "tick 50 while hidden";
    EXPECT_EQ(p.backColor(u"Label2"), Colour{0x000504F4});

    // Pressing "ОК" on question 1 with no box ticked leads to the wrong-answer page, and its Start
    // over shows the title page again.
    p.press(PageId::Form2, "Command1"); // wrong answer
    p.press(PageId::Form4, "Command2"); // Start over
    ASSERT_TRUE(title.isVisible());
    EXPECT_EQ(p.backColor(u"Label1"), Colour{0x000000F4});
    EXPECT_EQ(commonestColour(labelWidget(p, u"Label1")), rgbOf(0x000000F4));
    p.tick(2);
    EXPECT_EQ(p.backColor(u"Label1"), Colour{0x000000FF}) << "tick 52 wraps";
    EXPECT_EQ(p.backColor(u"Label2"), Colour{0x000504FF});
}

TEST(TitlePagePulse, AFailedColourStoreLeavesTheCounterAdvanced) {
    struct Row {
        forms::Handler handler;
        const char16_t* label;
        // This pointer to a member selects which of the state's two counters the row checks.
        pages::title::PulseCounter pages::title::TitlePageState::*counter;
        int failingTick;
        std::uint32_t colourAfterNextTick;
    };
    using pages::title::TitlePageState;
    const Row rows[] = {
        {&pages::title::Timer1_Timer, u"Label1", &TitlePageState::timer1, 1, 0x000000EC},
        {&pages::title::Timer1_Timer, u"Label1", &TitlePageState::timer1, 52, 0x000000F6},
        {&pages::title::Timer2_Timer, u"Label2", &TitlePageState::timer2, 52, 0x000504F6},
    };
    for (const Row& row : rows) {
        const QString label = QString::fromUtf16(row.label);
        SCOPED_TRACE(label.toStdString() + " tick " + std::to_string(row.failingTick));
        Program p;
        forms::Page& title = p.start();
        // The handler is delivered failingTick - 1 times, so the next delivery is the failing
        // tick.
        for (int k = 1; k < row.failingTick; ++k)
            p.rt.runtime.deliver(title, row.handler);
        const Colour before = p.backColor(row.label);

        forms::FaultInjector::instance().failNext(QStringLiteral("Form1.") + label,
                                                  Member::BackColor, kFail);
        p.rt.runtime.deliver(title, row.handler);
        EXPECT_TRUE(p.reportedOnly(QStringLiteral("Form1.") + label, Member::BackColor));
        EXPECT_TRUE(p.atRest());
        EXPECT_EQ(p.backColor(row.label), before);
        const pages::title::PulseCounter& n = p.pulse().*row.counter;
        EXPECT_FALSE(n.isEmpty());
        // At tick 52 the counter reads 10 * 52 % 520 = 0 and is still not empty, so the next tick
        // yields the tick-1 colour F6.
        EXPECT_EQ(n.toInt16(), 10 * row.failingTick % 520);

        p.rt.runtime.deliver(title, row.handler);
        EXPECT_EQ(p.backColor(row.label), Colour{row.colourAfterNextTick});
    }
}
