// The picture reveal on Form7, Form9 and Form16: ticking the correct box shows the page's
// hidden picture for the rest of the run; no other box and no untick changes it.
#include "page_program.h"

using namespace pages_testing;
using V = std::vector<PageId>;

namespace {
// Keeps the routes whose page reveals a picture, in the order kRoutes lists them; the first test
// expects exactly three.
std::vector<Route> revealRoutes() {
    std::vector<Route> routes;
    for (const Route& route : kRoutes)
        if (route.revealsPicture)
            routes.push_back(route);
    return routes;
}

// Whether the picture is set to show, and whether its box on the page shows the picture or
// the page's background behind it.
struct Picture {
    bool visible;
    bool drawn;
};

// Takes the pixel at (1, 1) of a fresh grab as the background sample, then counts the picture as
// drawn when the pixel at the centre of Image1's geometry differs from it. This relies on that
// corner lying outside the picture.
Picture pictureOf(Program& p, PageId id) {
    forms::Page& page = p.page(id);
    const auto image = page.control<forms::Image>(u"Image1");
    const QImage shot = page.window()->grab().toImage();
    const QRgb background = shot.pixel(1, 1);
    return {image->isVisible(), shot.pixel(image->widget()->geometry().center()) != background};
}

// Reached directly, as if the page before had just been passed.
void showDirectly(Program& p, PageId id) {
    // The page is shown before the title is hidden, the same show-then-hide order the OK handlers
    // follow.
    p.registry.show(id);
    p.registry.hide(PageId::Form1);
}
} // namespace

TEST(QuestionPageReveal, OnlyTheCorrectBoxShowsThePictureAndUntickingKeepsIt) {
    ASSERT_EQ(revealRoutes().size(), 3u);
    for (const Route& route : revealRoutes()) {
        SCOPED_TRACE(pages::pageName(route.page).toStdString());
        Program p;
        p.start();
        showDirectly(p, route.page);
        EXPECT_FALSE(pictureOf(p, route.page).visible);
        EXPECT_FALSE(pictureOf(p, route.page).drawn) << "the background shows through";

        for (const QString& box : otherBoxes(route))
            p.clickBox(route.page, box);
        EXPECT_FALSE(pictureOf(p, route.page).visible) << "other boxes reveal nothing";
        // None of the boxes ticked so far is the correct one, so OK leads to the wrong-answer
        // page, Form4.
        p.press(route.page, "Command1");
        EXPECT_EQ(p.shownPages(), V{PageId::Form4});
        EXPECT_FALSE(pictureOf(p, route.page).visible) << "neither does OK";

        // The same page object is shown again with the other boxes still ticked. Clicking a box
        // toggles it, so these clicks untick them and leave only the correct box to be ticked
        // next.
        p.registry.show(route.page);
        for (const QString& box : otherBoxes(route))
            p.clickBox(route.page, box);
        p.clickBox(route.page, boxName(route));
        EXPECT_TRUE(pictureOf(p, route.page).visible);
        EXPECT_TRUE(pictureOf(p, route.page).drawn);
        // The second click on the correct box unticks it, and the value check below confirms that.
        p.clickBox(route.page, boxName(route));
        ASSERT_EQ(p.boxValue(route.page, boxName(route)), 0);
        EXPECT_TRUE(pictureOf(p, route.page).visible) << "unticking keeps the picture";
        EXPECT_TRUE(pictureOf(p, route.page).drawn);

        // Form4 is hidden first so that the shown-pages check only sees what this OK opens. With
        // the correct box unticked, OK leads to Form4 again.
        p.registry.hide(PageId::Form4);
        p.press(route.page, "Command1");
        EXPECT_EQ(p.shownPages(), V{PageId::Form4}) << "the picture plays no part in the check";
        EXPECT_TRUE(pictureOf(p, route.page).visible);
        EXPECT_TRUE(p.rt.reported.empty());
    }
}

TEST(QuestionPageReveal, ARevealedPictureIsStillShownOnTheNextPass) {
    for (const Route& route : revealRoutes()) {
        SCOPED_TRACE(pages::pageName(route.page).toStdString());
        Program p;
        p.start();
        // The box is ticked and then unticked at once. The picture is revealed, but the box is
        // left at 0, so the OK below goes to Form4.
        p.passTo(route.page);
        p.clickBox(route.page, boxName(route));
        p.clickBox(route.page, boxName(route));
        p.press(route.page, "Command1");
        ASSERT_EQ(p.shownPages(), V{PageId::Form4});

        p.press(PageId::Form4, "Command2");
        p.press(PageId::Form1, "Command1");
        // This loop relies on kRoutes listing the pages in the order the chain visits them. It
        // stops at the route's own page, with each earlier page passed by its still-ticked correct
        // box.
        for (const Route& before : kRoutes) {
            if (before.page == route.page)
                break;
            p.press(before.page, "Command1"); // still ticked from the first pass
        }
        ASSERT_EQ(p.shownPages(), V{route.page});
        EXPECT_TRUE(pictureOf(p, route.page).visible);
        EXPECT_TRUE(pictureOf(p, route.page).drawn);
        EXPECT_EQ(p.boxValue(route.page, boxName(route)), 0) << "the box as the user left it";
    }
}

TEST(QuestionPageReveal, AFailedReadOrStoreLeavesThePictureHidden) {
    for (const Route& route : revealRoutes()) {
        const QString page = pages::pageName(route.page);
        // One row for the read of the correct box's value and one for the store that would make
        // Image1 visible.
        const std::pair<QString, Member> failures[] = {
            {page + u'.' + boxName(route), Member::Value},
            {page + QStringLiteral(".Image1"), Member::Visible},
        };
        for (const auto& [object, member] : failures) {
            SCOPED_TRACE(object.toStdString() + "." + forms::memberName(member));
            Program p;
            p.start();
            showDirectly(p, route.page);
            // Makes the next call of that member on that object fail with kFail.
            forms::FaultInjector::instance().failNext(object, member, kFail);
            p.clickBox(route.page, boxName(route));
            EXPECT_TRUE(p.reportedOnly(object, member));
            EXPECT_FALSE(pictureOf(p, route.page).visible);
            EXPECT_FALSE(pictureOf(p, route.page).drawn);
            // The click itself still ticks the box, even though the handler failed.
            EXPECT_EQ(p.boxValue(route.page, boxName(route)), 1);
        }
    }
}
