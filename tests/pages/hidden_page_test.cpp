// Hidden pages give their native window and its buffer back and are drawn anew when shown
// again. Each page is read back from the buffer the window system shows just before it is
// hidden and again at its next show: the two must match pixel for pixel, with the title page's
// text drawn at load, ticked boxes, revealed pictures and focus.
#include "page_program.h"

#include <QCloseEvent>
#include <QScreen>

using namespace pages_testing;

namespace {

class HiddenPages : public ::testing::Test {
protected:
    Program p;
    std::map<PageId, QImage> beforeHiding;

    QWidget* window(PageId id) { return p.page(id).window(); }

    // What the window system shows of the page once it is shown, active and drawn.
    QImage shown(PageId id) {
        QWidget* w = window(id);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << pages::pageName(id).toStdString();
        QTest::qWait(50); // the repaints that activation and focus ask for
        const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
        EXPECT_EQ(shot.size(), w->size()) << pages::pageName(id).toStdString();
        return shot.convertToFormat(QImage::Format_RGB32);
    }

    // A page shown again looks as it did when it was last hidden.
    void expectAsBefore(PageId id) {
        SCOPED_TRACE(pages::pageName(id).toStdString());
        ASSERT_TRUE(p.isShown(id));
        const QImage again = shown(id);
        EXPECT_TRUE(again == beforeHiding.at(id)) << "drawn differently when shown again";
    }

    // The page is read back with focus on the button about to be pressed, as a click leaves
    // it; the button hides the page and shows the next one, which is checked if it was
    // shown before.
    void leave(PageId id, const char* button, PageId next) {
        p.page(id).control<forms::CommandButton>(QString::fromLatin1(button))->widget()->setFocus();
        beforeHiding[id] = shown(id);
        p.press(id, button);
        EXPECT_FALSE(p.isShown(id)) << pages::pageName(id).toStdString();
        EXPECT_EQ(window(id)->windowHandle(), nullptr) << "a hidden page keeps its window";
        EXPECT_EQ(window(id)->backingStore(), nullptr) << "a hidden page keeps its buffer";
        if (beforeHiding.contains(next))
            expectAsBefore(next);
    }
};

} // namespace

TEST_F(HiddenPages, EveryPageComesBackPixelForPixelAndWithoutItsBufferWhileHidden) {
    forms::Page& title = p.start();
    // The headline pulse would recolour the title page between two readings.
    title.stopTimers();

    // A wrong answer builds the wrong-answer page and leads back to the title page; then a
    // whole pass with one more box ticked beside each right one, which also reveals the three
    // hidden pictures. The title page and question 1 are shown again on the way.
    leave(PageId::Form1, "Command1", PageId::Form2);
    leave(PageId::Form2, "Command1", PageId::Form4);
    leave(PageId::Form4, "Command2", PageId::Form1);
    leave(PageId::Form1, "Command1", PageId::Form2);
    for (const Route& route : kRoutes) {
        p.setBox(route.page, boxName(route), true);
        p.setBox(route.page, otherBoxes(route).front(), true);
        leave(route.page, "Command1", route.next);
    }
    ASSERT_EQ(p.shownPages(), std::vector<PageId>{PageId::Form18});
    beforeHiding[PageId::Form18] = shown(PageId::Form18);
    p.registry.hide(PageId::Form18);
    ASSERT_EQ(beforeHiding.size(), pages::kAllPages.size());

    // Every page once more, each on its own.
    for (PageId id : pages::kAllPages) {
        p.registry.show(id);
        expectAsBefore(id);
        p.registry.hide(id);
    }
    EXPECT_TRUE(p.rt.reported.empty());
}

// The window system's close goes to the page's native window, which the page gives back while
// that close is still being delivered. Another page stays shown, so the program goes on.
TEST_F(HiddenPages, APageClosedThroughItsFrameComesBackPixelForPixel) {
    p.start().stopTimers();
    p.registry.show(PageId::Form2);
    for (PageId id : {PageId::Form2, PageId::Form1}) {
        SCOPED_TRACE(pages::pageName(id).toStdString());
        p.registry.show(id);
        beforeHiding[id] = shown(id);
        QCloseEvent close;
        QCoreApplication::sendEvent(window(id)->windowHandle(), &close);
        EXPECT_FALSE(p.isShown(id));
        EXPECT_EQ(window(id)->windowHandle(), nullptr) << "a closed page keeps its window";
        EXPECT_EQ(p.shownPages().size(), 1u);
        p.registry.show(id);
        expectAsBefore(id);
    }
    EXPECT_EQ(p.rt.endHookCalls, 0);
}

TEST_F(HiddenPages, TitlePagePulseGoesOnOnScreenOnceTheTitleIsShownAgain) {
    forms::Page& title = p.start();
    p.press(PageId::Form1, "Command1");
    ASSERT_FALSE(title.isVisible());
    p.registry.show(PageId::Form1);
    const QPoint inLabel = title.control<forms::Label>(u"Label1")->widget()->geometry().center();
    const QRgb first = shown(PageId::Form1).pixel(inLabel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(PageId::Form1).pixel(inLabel) != first; }))
        << "the headline stays one colour";
}
