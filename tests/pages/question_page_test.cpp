// The question pages' "ОК": every row of the routing table with every kind of answer, a
// restart that finds the same pages with their ticks, two question pages open at once, and
// what each failing call leaves behind.
#include "page_program.h"

using namespace pages_testing;
using V = std::vector<PageId>;

TEST(QuestionPages, EveryRouteLeadsOnOnlyWhenItsCorrectBoxIsTicked) {
    struct Answer {
        const char* name;
        bool correct;
        int others; // how many of the other three boxes are ticked
    };
    // Five mixes of answers: each with the correct box ticked should lead on, and each without it
    // should go to Form4.
    const Answer answers[] = {
        {"no box", false, 0},  {"only the correct box", true, 0}, {"correct and another", true, 1},
        {"all four", true, 3}, {"the other three", false, 3},
    };
    for (const Route& route : kRoutes) {
        for (const Answer& answer : answers) {
            SCOPED_TRACE(pages::pageName(route.page).toStdString() + ", " + answer.name);
            Program p;
            p.start();
            // Reached directly: walking the chain to each page is the business of other tests.
            p.registry.show(route.page);
            p.registry.hide(PageId::Form1);
            // For example, "correct and another" gives the correct box 1, others[0] 1, and
            // others[1] and others[2] 0.
            std::map<QString, std::int16_t> ticks{{boxName(route), answer.correct ? 1 : 0}};
            const std::vector<QString> others = otherBoxes(route);
            for (int i = 0; i < 3; ++i)
                ticks[others[i]] = i < answer.others ? 1 : 0;
            // setBox sets each value directly, unlike clickBox, which toggles.
            for (const auto& [box, value] : ticks)
                p.setBox(route.page, box, value == 1);

            const PageId target = answer.correct ? route.next : PageId::Form4;
            const PageId untouched = answer.correct ? PageId::Form4 : route.next;
            // The log records show and hide events, so the check below also proves the next page
            // is shown before the current one hides.
            WindowLog log(p);
            p.press(route.page, "Command1");
            EXPECT_EQ(log.events,
                      (std::vector<std::string>{showEvent(target), hideEvent(route.page)}));
            EXPECT_EQ(p.shownPages(), V{target});
            // The page that was not chosen is never created.
            EXPECT_EQ(p.registry.existing(untouched), nullptr);
            for (const auto& [box, value] : ticks)
                EXPECT_EQ(p.boxValue(route.page, box), value)
                    << box.toStdString() << " was changed";
            EXPECT_TRUE(p.rt.reported.empty());
        }
    }
}

TEST(QuestionPages, ARestartFindsTheSamePagesWithTheirTicks) {
    Program p;
    p.start();
    p.press(PageId::Form1, "Command1");
    p.clickBox(PageId::Form2, QStringLiteral("Check2"));
    p.clickBox(PageId::Form2, QStringLiteral("Check4"));
    p.press(PageId::Form2, "Command1");
    // Form2 leads on, so Form3 is reached, and this wrong tick sends it to Form4. The pointers
    // taken below let the restart be checked for reusing the same page objects.
    p.clickBox(PageId::Form3, QStringLiteral("Check1")); // wrong
    p.press(PageId::Form3, "Command1");
    ASSERT_EQ(p.shownPages(), V{PageId::Form4});
    const forms::Page* form2 = p.registry.existing(PageId::Form2);
    const forms::Page* form3 = p.registry.existing(PageId::Form3);
    p.tick(3);

    p.press(PageId::Form4, "Command2");
    p.press(PageId::Form1, "Command1");
    EXPECT_EQ(p.shownPages(), V{PageId::Form2});
    // The four pages are Form1, Form2, Form3 and Form4.
    EXPECT_EQ(p.pageCount(), 4u) << "nothing new is made";
    EXPECT_EQ(p.registry.existing(PageId::Form2), form2);
    EXPECT_EQ(p.boxValue(PageId::Form2, QStringLiteral("Check2")), 1);
    EXPECT_EQ(p.boxValue(PageId::Form2, QStringLiteral("Check4")), 1);
    EXPECT_EQ(p.boxValue(PageId::Form2, QStringLiteral("Check1")), 0);

    p.press(PageId::Form2, "Command1"); // the tick left leads on at once
    EXPECT_EQ(p.shownPages(), V{PageId::Form3});
    EXPECT_EQ(p.registry.existing(PageId::Form3), form3);
    EXPECT_EQ(p.boxValue(PageId::Form3, QStringLiteral("Check1")), 1);
    EXPECT_EQ(p.pageCount(), 4u);
}

TEST(QuestionPages, TwoOpenQuestionPagesEachActOnlyOnThemselves) {
    Program p;
    // After the completion run each question page still holds its correct tick, so each OK below
    // leads on unless a box is changed.
    p.toCompletionPage();
    p.press(PageId::Form18, "Command1");
    p.press(PageId::Form1, "Command1");
    p.press(PageId::Form2, "Command1");
    ASSERT_EQ(p.shownPages(), (V{PageId::Form3, PageId::Form18}));
    // A new pass from the completion page while question 2 of the running one is open.
    p.press(PageId::Form18, "Command1");
    p.press(PageId::Form1, "Command1");
    ASSERT_EQ(p.shownPages(), (V{PageId::Form2, PageId::Form3, PageId::Form18}));

    p.press(PageId::Form3, "Command1");
    EXPECT_EQ(p.shownPages(), (V{PageId::Form2, PageId::Form5, PageId::Form18}));
    p.press(PageId::Form2, "Command1");
    EXPECT_EQ(p.shownPages(), (V{PageId::Form3, PageId::Form5, PageId::Form18}));
    // Unticking Form5's Check4 turns its answer wrong and sends it to Form4.
    p.setBox(PageId::Form5, QStringLiteral("Check4"), false);
    p.press(PageId::Form5, "Command1");
    EXPECT_EQ(p.shownPages(), (V{PageId::Form3, PageId::Form4, PageId::Form18}));
    // Every page has been made exactly once, and the second pass reused them.
    EXPECT_EQ(p.pageCount(), 18u);
    EXPECT_TRUE(p.rt.reported.empty());
}

TEST(QuestionPages, AFailedCallLeavesThePagesAsFarAsItGot) {
    struct Row {
        bool correct;
        const char* object;
        Member member;
        V shown;
    };
    // The shown pages reveal how far OK got. A failed read of the box stops before any page is
    // shown. A failed Show leaves Form2 alone. A failed hide of Form2 leaves both it and the newly
    // shown page.
    const Row rows[] = {
        {true, "Form2.Check2", Member::Value, {PageId::Form2}},
        {true, "Form3", Member::Show, {PageId::Form2}},
        {false, "Form4", Member::Show, {PageId::Form2}},
        {true, "Form2", Member::Visible, {PageId::Form2, PageId::Form3}},
        {false, "Form2", Member::Visible, {PageId::Form2, PageId::Form4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.object) + "." + forms::memberName(row.member) +
                     (row.correct ? ", right" : ", wrong"));
        Program p;
        p.start();
        p.press(PageId::Form1, "Command1");
        p.setBox(PageId::Form2, QStringLiteral("Check2"), row.correct);
        forms::FaultInjector::instance().failNext(QString::fromLatin1(row.object), row.member,
                                                  kFail);
        p.press(PageId::Form2, "Command1");
        EXPECT_TRUE(p.reportedOnly(QString::fromLatin1(row.object), row.member));
        EXPECT_EQ(p.shownPages(), row.shown);
        // The failed value read stops the handler before any page is created, so only Form1 and
        // Form2 exist.
        if (row.member == Member::Value) {
            EXPECT_EQ(p.pageCount(), 2u) << "no page was made";
        }
    }
}
