// Pages built from small designs: layout, state across hide and show, control fetch,
// printing, and the failure seam on every status call.
#include "forms/widgets.h"
#include "support/test_pages.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;
using forms::Member;

namespace {
// The status every injected failure in this file is armed with; a test compares a call's result to
// it to tell an injected failure apart from Ok and from the runtime's own statuses.
constexpr forms::Status kFail = static_cast<forms::Status>(0x80004005);
}

TEST(Page, IsBuiltAtItsStoredSizesAndClipsWhatReachesPastIt) {
    RecordingRuntime rt;
    // Built with no bindings, so no handler runs on anything the test does to the page.
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), {});
    // Window sizes follow the design's twips at fifteen per pixel, the rule the last test in this
    // file checks at its edges.
    EXPECT_EQ(page.window()->size(), QSize(300, 300));
    EXPECT_EQ(page.window()->windowTitle(), QStringLiteral("Form9"));
    auto button = page.control<forms::CommandButton>(u"Command1");
    // The button keeps its full stored geometry even though 200 + 120 and 260 + 60 both reach 320
    // against a 300-pixel window; it is neither moved nor shrunk, and only its drawing is cut off
    // at the edge.
    EXPECT_EQ(button->widget()->geometry(), QRect(200, 260, 120, 60)); // 20 pixels past the edge
    // Image1 is stored hidden in the design, which the hide-and-show test relies on when it
    // reveals it.
    EXPECT_FALSE(page.control<forms::Image>(u"Image1")->isVisible());

    // The label's stored background shows exactly, with no gradient.
    page.window()->show();
    // The window must be shown before the grab so that the picture holds what is really painted.
    const QImage shot = page.window()->grab().toImage();
    // Stored colours keep red in the low byte: &H00FFFF00 splits as blue FF, green FF, red 00,
    // which is the cyan QColor(0, 255, 255) expected inside the label.
    EXPECT_EQ(QColor(shot.pixel(150, 30)), QColor(0x00, 0xFF, 0xFF))
        << "label background &H00FFFF00";
    // The point (295, 5) lies near the top right corner, above the button and outside the label,
    // so only the page shows there; &H0000FFFF gives blue 00, green FF, red FF, which is yellow.
    EXPECT_EQ(QColor(shot.pixel(295, 5)), QColor(0xFF, 0xFF, 0x00)) << "page background &H0000FFFF";
}

TEST(Page, ControlFetchRaisesForAMissingControlOrAnotherKind) {
    RecordingRuntime rt;
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), {});
    // Check9 does not exist and Label1 exists but is a Label, so a missing name and a wrong kind
    // must both raise the same error.
    for (const char16_t* name : {u"Check9", u"Label1"}) {
        try {
            page.control<forms::CheckBox>(name);
            FAIL() << "no error";
        } catch (const forms::RuntimeError& e) {
            EXPECT_EQ(e.status(), forms::status::ControlNotFound);
            // The error names the page the fetch was made on, not the control that was asked for.
            EXPECT_EQ(e.object(), QStringLiteral("Form9"));
        }
    }
    // A failed fetch must leave no reference held on the page.
    EXPECT_EQ(page.refCount(), 0);
}

TEST(Page, HidingAndShowingKeepsTicksAndPictures) {
    RecordingRuntime rt;
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), {});
    ASSERT_EQ(page.show(), forms::status::Ok);
    auto box = page.control<forms::CheckBox>(u"Check1");
    // One click ticks the box, so its Value reads 1 once the page has been hidden and shown again.
    QTest::mouseClick(box->widget(), Qt::LeftButton);
    // Image1 is revealed through the status call rather than the widget, as a handler would do it.
    ASSERT_EQ(page.control<forms::Image>(u"Image1")->setVisible(true), forms::status::Ok);

    ASSERT_EQ(page.setVisible(false), forms::status::Ok);
    EXPECT_FALSE(page.isVisible());
    ASSERT_EQ(page.show(), forms::status::Ok);
    // A second Show on a shown page must still return Ok and change nothing.
    ASSERT_EQ(page.show(), forms::status::Ok); // showing a shown page leaves it shown

    // Starting at -1 shows that value() wrote the tick and did not leave the variable as it was.
    std::int16_t value = -1;
    ASSERT_EQ(box->value(value), forms::status::Ok);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(page.control<forms::Image>(u"Image1")->widget()->isVisible());
    EXPECT_TRUE(page.isVisible());
}

TEST(Page, EveryStatusCallFailsThroughTheSeamOnceAndOnlyOnItsObject) {
    RecordingRuntime rt;
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), {});
    // A second page whose Show must go on succeeding while Form9's members are armed, showing that
    // an armed failure is keyed by object.
    forms::Page& other = rt.runtime.createPage(smallPage("Form8"), {});
    auto label = page.control<forms::Label>(u"Label1");
    auto box = page.control<forms::CheckBox>(u"Check1");
    auto image = page.control<forms::Image>(u"Image1");
    std::int16_t value = 0;

    struct Case {
        QString object;
        Member member;
        std::function<forms::Status()> call;
    };
    // Page members are keyed by the page's name alone and control members by "page.control"; the
    // Value read is included, so reads pass through the seam just as stores do.
    const Case cases[] = {
        {"Form9", Member::Show, [&] { return page.show(); }},
        {"Form9", Member::Visible, [&] { return page.setVisible(false); }},
        {"Form9", Member::ScaleMode, [&] { return page.setScaleMode(3); }},
        {"Form9", Member::ForeColor, [&] { return page.setForeColor(design::Colour{0xFFFFFF}); }},
        {"Form9", Member::CurrentX, [&] { return page.setCurrentX(1); }},
        {"Form9", Member::CurrentY, [&] { return page.setCurrentY(1); }},
        {"Form9.Label1", Member::BackColor,
         [&] { return label->setBackColor(design::Colour{0xFF}); }},
        {"Form9.Check1", Member::Value, [&] { return box->value(value); }},
        {"Form9.Image1", Member::Visible, [&] { return image->setVisible(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.toStdString() + "." + forms::memberName(c.member));
        // The injector is a single shared instance, so each armed failure must be used up inside
        // its own case or it would reach the next one.
        forms::FaultInjector::instance().failNext(c.object, c.member, kFail);
        EXPECT_EQ(other.show(), forms::status::Ok) << "another page is untouched";
        EXPECT_EQ(c.call(), kFail);
        // A second identical call succeeds, so failNext fails exactly one call.
        EXPECT_EQ(c.call(), forms::status::Ok) << "the failure is used up";
    }
}

TEST(Page, StoringVisibleAsksTheSeamOnceAndOnlyForVisible) {
    struct Case {
        Member armed;
        bool visible;
        forms::Status expected;
    };
    const Case cases[] = {
        {Member::Show, true, forms::status::Ok},
        {Member::Show, false, forms::status::Ok},
        {Member::Visible, true, kFail},
        {Member::Visible, false, kFail},
    };
    // Each case builds its own runtime and page so that visibility starts from a known state.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(forms::memberName(c.armed)) +
                     " armed, Visible = " + (c.visible ? "True" : "False"));
        RecordingRuntime rt;
        forms::Page& page = rt.runtime.createPage(smallPage("Form9"), {});
        // Storing False is only a change on a page that is shown, so the page is shown first for
        // those cases.
        if (!c.visible) {
            ASSERT_EQ(page.show(), forms::status::Ok);
        }
        forms::FaultInjector::instance().failNext("Form9", c.armed, kFail);
        EXPECT_EQ(page.setVisible(c.visible), c.expected);
        // On failure the page keeps the visibility it had before the store; on success it takes
        // the stored value.
        EXPECT_EQ(page.isVisible(), c.expected == forms::status::Ok ? c.visible : !c.visible);
        // A failure armed for the other member is still there for its own call.
        const bool showArmed = c.armed == Member::Show;
        // Storing Visible never consumes a failure armed for Show, so it is still there to take
        // here; taking it also clears it before the next case.
        EXPECT_EQ(forms::FaultInjector::instance().take("Form9", Member::Show).has_value(),
                  showArmed);
        // A failure armed for Visible was used up by setVisible itself.
        EXPECT_FALSE(forms::FaultInjector::instance().take("Form9", Member::Visible).has_value());
    }
}

TEST(Page, AFailedStoreChangesNothing) {
    RecordingRuntime rt;
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), {});
    auto label = page.control<forms::Label>(u"Label1");
    forms::FaultInjector::instance().failNext("Form9.Label1", Member::BackColor, kFail);
    EXPECT_EQ(label->setBackColor(design::Colour{0xFF}), kFail);
    // The label keeps the design's background &H00FFFF00 after the armed store fails.
    EXPECT_EQ(label->backColor(), design::Colour{0x00FFFF00});
    // Scale mode 7 is refused by the page's own check, with no failure armed.
    EXPECT_EQ(page.setScaleMode(7), forms::status::InvalidPropertyValue);
    // The refused store leaves the page at twips, its starting scale mode.
    EXPECT_EQ(page.scaleMode(), forms::Page::kTwips);
    EXPECT_EQ(page.setForeColor(design::Colour::system(99)), forms::status::InvalidPropertyValue);
}

TEST(Page, PrintDrawsAtTheCurrentPositionAndLeavesTheBackgroundBetweenLetters) {
    RecordingRuntime rt;
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), {});
    // In pixels, a CurrentX and CurrentY of 200 put the text at pixel (200, 200), where the scan
    // below looks for it.
    ASSERT_EQ(page.setScaleMode(forms::Page::kPixels), forms::status::Ok);
    // &H000000FF has red in the low byte, so the text draws in QColor(255, 0, 0).
    ASSERT_EQ(page.setForeColor(design::Colour{0x000000FF}), forms::status::Ok);
    ASSERT_EQ(page.setCurrentX(200), forms::status::Ok);
    ASSERT_EQ(page.setCurrentY(200), forms::status::Ok);
    page.print(u"III");
    EXPECT_EQ(page.currentX(), 0.0f) << "the next print starts a new line";
    EXPECT_GT(page.currentY(), 200.0f);

    page.window()->show();
    const QImage shot = page.window()->grab().toImage();
    // A default QRect is null, and uniting it with each 1 by 1 red pixel grows it into the
    // bounding box of all red pixels.
    QRect red;
    int yellow = 0;
    // The scan starts five pixels before the print position, so text drawn too far up or left
    // would still be found.
    for (int y = 195; y < 230; ++y)
        for (int x = 195; x < 240; ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == QColor(0xFF, 0, 0))
                red |= QRect(x, y, 1, 1);
            else if (c == QColor(0xFF, 0xFF, 0))
                ++yellow;
        }
    ASSERT_FALSE(red.isNull()) << "no text drawn";
    EXPECT_GE(red.left(), 200);
    EXPECT_GE(red.top(), 200);
    // The first red pixel must fall within a few pixels of CurrentX, not merely somewhere after
    // it.
    EXPECT_LT(red.left(), 204);
    // Yellow pixels inside the scanned area show that printing does not fill a box behind the
    // text.
    EXPECT_GT(yellow, 0) << "the page's background shows between the letters";
}

TEST(Page, TheSeamCanFailAChosenLaterCall) {
    RecordingRuntime rt;
    forms::Page& page = rt.runtime.createPage(smallPage("Form9"), {});
    // Arms the third CurrentX store on Form9 rather than the next one.
    forms::FaultInjector::instance().failCall("Form9", Member::CurrentX, 3, kFail);
    EXPECT_EQ(page.setCurrentX(1), forms::status::Ok);
    // Counting is per member, so a CurrentY store does not move the CurrentX count.
    EXPECT_EQ(page.setCurrentY(1), forms::status::Ok) << "other members do not count";
    EXPECT_EQ(page.setCurrentX(2), forms::status::Ok);
    EXPECT_EQ(page.setCurrentX(3), kFail);
    // The chosen call fails only once; the fourth store succeeds.
    EXPECT_EQ(page.setCurrentX(4), forms::status::Ok);
    // The failed store of 3 left no trace and the later store of 4 took effect.
    EXPECT_EQ(page.currentX(), 4.0f);
}

TEST(Page, ADesignNoWindowCanHoldIsRefusedWithTheRuntimesError) {
    // A one-pixel picture, stretched over the largest box a control can have: 4.5 million
    // pixels once scaled, so eight of them ask for more than a page may take.
    auto bigPictures = [](design::PageDesign& d) {
        for (std::uint8_t i = 0; i < 8; ++i)
            d.controls.push_back(stretchedPicture(10 + i, {0, 0, 32767, 32767}));
    };
    struct Case {
        const char* what;
        std::function<void(design::PageDesign&)> change;
    };
    const Case cases[] = {
        {"wider than 32767 twips", [](auto& d) { d.clientArea->width = 32768; }},
        {"the largest width the format holds", [](auto& d) { d.clientArea->width = 0x7FFFFFFF; }},
        {"a negative height", [](auto& d) { d.clientArea->height = -15; }},
        {"pictures beyond the page's share", bigPictures},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingRuntime rt;
        design::PageDesign d = smallPage("Form9");
        c.change(d);
        try {
            rt.runtime.createPage(d, {});
            // ADD_FAILURE is not fatal, so the remaining cases still run after a design that
            // should have been refused is built.
            ADD_FAILURE() << "built";
        } catch (const forms::RuntimeError& e) {
            EXPECT_EQ(e.status(), forms::status::InvalidDesign);
            EXPECT_EQ(e.object(), QStringLiteral("Form9"));
            // Besides the status and the page's name, the error must carry a detail text.
            EXPECT_FALSE(e.detail().isEmpty());
        }
        // A refused design leaves no page behind in the runtime.
        EXPECT_TRUE(rt.runtime.pages().empty());
    }

    // The edges themselves are sizes a page may have.
    for (const std::int32_t side : {0, 32767}) {
        RecordingRuntime rt;
        design::PageDesign d = smallPage("Form9");
        d.clientArea = design::TwipsRect{60, 450, side, side};
        forms::Page& page = rt.runtime.createPage(d, {});
        // Integer division by fifteen: 32767 gives 2184 pixels a side, and 0 gives an empty
        // window.
        EXPECT_EQ(page.window()->size(), QSize(side / 15, side / 15));
    }
}
