// The wrong-answer page Form4 and the completion page Form18: each is made once per run,
// Start over brings back the same title page, Exit ends the program with other pages still
// there, and a failed Start over step leaves the pages as far as it got.
#include "page_program.h"

using namespace pages_testing;

namespace {
// The roads to the three pages that offer Exit; each leaves other pages behind, shown or hidden.
enum class Road { TitleAfterStartOver, WrongAnswerPage, CompletionPage, CompletionPageAndTitle };

void walk(Program& p, Road road) {
    switch (road) {
    case Road::TitleAfterStartOver:
        p.toWrongAnswerPage();
        p.press(PageId::Form4, "Command2");
        break;
    case Road::WrongAnswerPage:
        p.toWrongAnswerPage();
        break;
    case Road::CompletionPage:
        p.toCompletionPage();
        break;
    case Road::CompletionPageAndTitle:
        p.toCompletionPage();
        p.press(PageId::Form18, "Command1");
        break;
    }
}
} // namespace

TEST(OutcomePages, ExitOnTheTitleAndBothOutcomePagesEndsTheProgramWhileOtherPagesExist) {
    struct Row {
        Road road;
        PageId page;
        const char* exit;
    };
    const Row rows[] = {
        {Road::TitleAfterStartOver, PageId::Form1, "Command2"},
        {Road::WrongAnswerPage, PageId::Form4, "Command1"},
        {Road::CompletionPageAndTitle, PageId::Form18, "Command2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(pages::pageName(row.page).toStdString());
        Program p;
        walk(p, row.road);
        ASSERT_TRUE(p.isShown(row.page));
        const std::size_t pages = p.pageCount();
        ASSERT_GE(pages, 3u);

        p.press(row.page, row.exit);
        EXPECT_TRUE(p.rt.runtime.hasEnded());
        EXPECT_EQ(p.rt.endHookCalls, 1);
        EXPECT_TRUE(p.shownPages().empty());
        EXPECT_EQ(p.pageCount(), pages);
        EXPECT_TRUE(p.rt.reported.empty());
    }
}

TEST(OutcomePages, StartOverShowsTheSameTitlePageWithoutLoadAndWithItsPulseRunningOn) {
    struct Row {
        Road road;
        PageId page;
        const char* startOver;
        std::vector<std::string> windows;
        std::vector<PageId> shown;
    };
    const Row rows[] = {
        {Road::WrongAnswerPage,
         PageId::Form4,
         "Command2",
         {hideEvent(PageId::Form4), showEvent(PageId::Form1)},
         {PageId::Form1}},
        {Road::CompletionPage,
         PageId::Form18,
         "Command1",
         {showEvent(PageId::Form1)},
         {PageId::Form1, PageId::Form18}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(pages::pageName(row.page).toStdString());
        Program p;
        walk(p, row.road);
        forms::Page* title = p.registry.existing(PageId::Form1);
        ASSERT_FALSE(title->isVisible());
        p.tick(5);
        const std::size_t pages = p.pageCount();
        // A second Load would stop at once on this and report it.
        forms::FaultInjector::instance().failNext(QStringLiteral("Form1"), Member::ScaleMode,
                                                  kFail);

        WindowLog log(p);
        p.press(row.page, row.startOver);
        EXPECT_EQ(log.events, row.windows);
        EXPECT_EQ(p.shownPages(), row.shown);
        EXPECT_FALSE(p.rt.runtime.hasEnded()) << "a page hidden and another shown in one event";
        EXPECT_EQ(p.registry.existing(PageId::Form1), title);
        EXPECT_EQ(p.pageCount(), pages);
        EXPECT_TRUE(p.rt.reported.empty()) << "a second Load ran";
        EXPECT_EQ(p.pulse().timer1.toInt16(), 50);
        p.tick();
        EXPECT_EQ(p.pulse().timer1.toInt16(), 60);
        EXPECT_EQ(p.backColor(u"Label2"), design::Colour{0x000504C4}) << "tick 6: red 196";
    }
}

TEST(OutcomePages, WrongAnswerPageIsMadeOncePerRun) {
    Program p;
    p.toWrongAnswerPage();
    forms::Page* wrong = p.registry.existing(PageId::Form4);
    p.press(PageId::Form4, "Command2");
    p.passTo(PageId::Form3);
    p.press(PageId::Form3, "Command1"); // no box ticked
    EXPECT_EQ(p.registry.existing(PageId::Form4), wrong);
    EXPECT_EQ(p.shownPages(), std::vector<PageId>{PageId::Form4});
    EXPECT_EQ(p.pageCount(), 4u);
}

TEST(OutcomePages, CompletionPageIsMadeOncePerRunAndShownAgainOnTheNextPass) {
    Program p;
    p.toCompletionPage();
    forms::Page* completion = p.registry.existing(PageId::Form18);
    ASSERT_NE(completion, nullptr);
    EXPECT_EQ(p.pageCount(), 17u) << "every page but the wrong-answer page";

    p.press(PageId::Form18, "Command1");
    p.press(PageId::Form1, "Command1");
    // The boxes are still ticked from the first pass: "ОК" alone leads on.
    for (const Route& route : kRoutes)
        p.press(route.page, "Command1");
    EXPECT_EQ(p.registry.existing(PageId::Form18), completion);
    EXPECT_EQ(p.shownPages(), std::vector<PageId>{PageId::Form18});
    EXPECT_EQ(p.pageCount(), 17u);
}

TEST(OutcomePages, CompletionStartOverLeavesBothShownWhetherTheTitleIsShownOrHidden) {
    Program p;
    p.toCompletionPage();
    using V = std::vector<PageId>;
    p.press(PageId::Form18, "Command1");
    EXPECT_EQ(p.shownPages(), (V{PageId::Form1, PageId::Form18}));
    p.press(PageId::Form18, "Command1"); // the title page is already shown
    EXPECT_EQ(p.shownPages(), (V{PageId::Form1, PageId::Form18}));

    p.press(PageId::Form1, "Command1");
    EXPECT_EQ(p.shownPages(), (V{PageId::Form2, PageId::Form18}));
    p.press(PageId::Form18, "Command1"); // the title page is hidden
    EXPECT_EQ(p.shownPages(), (V{PageId::Form1, PageId::Form2, PageId::Form18}));
    p.press(PageId::Form1, "Command1"); // Start with question 1 already shown
    EXPECT_EQ(p.shownPages(), (V{PageId::Form2, PageId::Form18}));

    // A wrong answer beside the completion page; its Start over hides only the wrong-answer page.
    p.setBox(PageId::Form2, QStringLiteral("Check2"), false);
    p.press(PageId::Form2, "Command1");
    EXPECT_EQ(p.shownPages(), (V{PageId::Form4, PageId::Form18}));
    p.press(PageId::Form4, "Command2");
    EXPECT_EQ(p.shownPages(), (V{PageId::Form1, PageId::Form18}));
    EXPECT_EQ(p.pageCount(), 18u);
    EXPECT_TRUE(p.rt.reported.empty());
}

TEST(OutcomePages, AFailedStartOverStepLeavesThePagesAsFarAsItGot) {
    struct Row {
        Road road;
        PageId page;
        const char* startOver;
        const char* object;
        Member member;
        std::vector<PageId> shown;
    };
    const Row rows[] = {
        {Road::WrongAnswerPage,
         PageId::Form4,
         "Command2",
         "Form4",
         Member::Visible,
         {PageId::Form4}},
        {Road::WrongAnswerPage, PageId::Form4, "Command2", "Form1", Member::Show, {}},
        {Road::CompletionPage, PageId::Form18, "Command1", "Form1", Member::Show, {PageId::Form18}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.object) + "." + forms::memberName(row.member));
        Program p;
        walk(p, row.road);
        ASSERT_FALSE(p.isShown(PageId::Form1));
        std::size_t reportedAtEnd = 0;
        p.rt.runtime.setEndHook([&] { reportedAtEnd = p.rt.reported.size(); });
        forms::FaultInjector::instance().failNext(QString::fromLatin1(row.object), row.member,
                                                  kFail);
        p.press(row.page, row.startOver);
        EXPECT_TRUE(p.reportedOnly(QString::fromLatin1(row.object), row.member));
        EXPECT_EQ(p.shownPages(), row.shown);
        // With no page left to show, the program ends once the error is reported.
        EXPECT_EQ(p.rt.runtime.hasEnded(), row.shown.empty());
        if (row.shown.empty()) {
            EXPECT_EQ(reportedAtEnd, 1u);
            EXPECT_EQ(p.rt.runtime.exitStatus(), 1);
        }
    }
}
