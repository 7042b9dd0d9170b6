// The title page: the shadowed text its Load draws, Start, and what each failing step of its
// handlers leaves behind. The text is read back from the page's surface as the bounding boxes
// of its exact grey and exact white pixels.
#include "page_program.h"

using namespace pages_testing;

namespace {

struct TextBoxes {
    QRect grey;
    QRect white;
};

// The corner above the second label and left of the first, where the Load draws.
QRect drawingCorner(forms::Page& title) {
    const int right = title.control<forms::Label>(u"Label1")->widget()->geometry().left();
    const int bottom = title.control<forms::Label>(u"Label2")->widget()->geometry().top();
    return QRect(0, 0, right, bottom);
}

QImage cornerShot(forms::Page& title) {
    return title.window()
        ->grab(drawingCorner(title))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TextBoxes textBoxes(forms::Page& title) {
    const QImage shot = cornerShot(title);
    TextBoxes boxes;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb rgb = shot.pixel(x, y) & 0xFFFFFFu;
            if (rgb == 0x808080u)
                boxes.grey |= QRect(x, y, 1, 1);
            else if (rgb == 0xFFFFFFu)
                boxes.white |= QRect(x, y, 1, 1);
        }
    return boxes;
}

// Where one copy of the text lands when it is printed at (5, 5): a Load stopped by a failed
// CurrentX store in its second pass draws that copy alone.
QRect oneCopyFromLoad() {
    Program p;
    failOnCall(QStringLiteral("Form1"), Member::CurrentX, 2);
    const TextBoxes boxes = textBoxes(p.start());
    EXPECT_TRUE(boxes.white.isNull());
    EXPECT_FALSE(boxes.grey.isEmpty()) << "no copy of the text was drawn";
    return boxes.grey;
}

// The same text printed in grey at (5, 5) pixels by the test itself, on a title page whose
// Load stopped before drawing anything.
QRect oneCopyPrintedAtFive() {
    Program p;
    failOnCall(QStringLiteral("Form1"), Member::ScaleMode, 1);
    forms::Page& title = p.start();
    EXPECT_EQ(title.setScaleMode(forms::Page::kPixels), forms::status::Ok);
    EXPECT_EQ(title.setForeColor(design::Colour{0x00808080}), forms::status::Ok);
    EXPECT_EQ(title.setCurrentX(5), forms::status::Ok);
    EXPECT_EQ(title.setCurrentY(5), forms::status::Ok);
    title.print(u"3D Text!!!");
    return textBoxes(title).grey;
}

} // namespace

TEST(TitlePage, LoadDrawsFiveGreyCopiesUnderAWhiteOneAndLeavesPixelsAndWhite) {
    const QRect one = oneCopyFromLoad();
    EXPECT_EQ(one, oneCopyPrintedAtFive()) << "the first copy is the text at (5, 5)";
    Program p;
    forms::Page& title = p.start();
    EXPECT_TRUE(p.rt.reported.empty());
    EXPECT_TRUE(p.atRest());

    const TextBoxes boxes = textBoxes(title);
    EXPECT_EQ(boxes.white, one.translated(5, 5)) << "the white copy stands whole at (10, 10)";
    EXPECT_EQ(boxes.grey.topLeft(), one.topLeft()) << "the grey trail starts at (5, 5)";
    EXPECT_EQ(boxes.white.topLeft() - boxes.grey.topLeft(), QPoint(5, 5));
    EXPECT_GE(boxes.grey.right(), one.right() + 3) << "grey copies reach on to at least (8, 8)";
    EXPECT_EQ(title.foreColor(), design::Colour{0x00FFFFFF});
    EXPECT_EQ(title.scaleMode(), forms::Page::kPixels);
}

TEST(TitlePage, TextStaysAndLoadNeverRunsAgainAfterARestart) {
    Program p;
    forms::Page& title = p.start();
    const QImage before = cornerShot(title);
    // A second Load would stop at once on these and report it.
    forms::FaultInjector::instance().failNext(QStringLiteral("Form1"), Member::ScaleMode, kFail);
    forms::FaultInjector::instance().failNext(QStringLiteral("Form1"), Member::ForeColor, kFail);

    p.press(PageId::Form1, "Command1");
    ASSERT_FALSE(title.isVisible());
    p.press(PageId::Form2, "Command1"); // no box ticked: the wrong-answer page
    p.press(PageId::Form4, "Command2"); // Start over
    ASSERT_TRUE(title.isVisible());

    EXPECT_EQ(&p.title(), &title);
    EXPECT_EQ(p.rt.reported.size(), 0u) << "a second Load ran";
    EXPECT_EQ(cornerShot(title), before);
    EXPECT_EQ(title.foreColor(), design::Colour{0x00FFFFFF});
    EXPECT_EQ(title.scaleMode(), forms::Page::kPixels);
}

TEST(TitlePage, StartShowsQuestionOneBeforeHidingItselfAndReusesItLater) {
    Program p;
    p.start();
    {
        WindowLog log(p);
        p.press(PageId::Form1, "Command1");
        EXPECT_EQ(log.events,
                  (std::vector<std::string>{showEvent(PageId::Form2), hideEvent(PageId::Form1)}));
    }
    forms::Page* first = p.registry.existing(PageId::Form2);
    p.press(PageId::Form2, "Command1");
    p.press(PageId::Form4, "Command2");
    p.press(PageId::Form1, "Command1");
    EXPECT_EQ(p.registry.existing(PageId::Form2), first);
    EXPECT_EQ(p.shownPages(), std::vector<PageId>{PageId::Form2});
    EXPECT_EQ(p.pageCount(), 3u);
}

TEST(TitlePage, AFailedLoadStepLeavesTheCopiesOfTheEarlierPasses) {
    const QRect one = oneCopyFromLoad();
    struct Row {
        Member member;
        int call;       // which call of the member fails
        int greyCopies; // copies drawn before it
        std::int16_t scaleMode;
    };
    const Row rows[] = {
        {Member::ScaleMode, 1, 0, forms::Page::kTwips},
        {Member::ForeColor, 1, 0, forms::Page::kPixels}, // the grey one
        {Member::CurrentX, 1, 0, forms::Page::kPixels},
        {Member::CurrentX, 2, 1, forms::Page::kPixels},
        {Member::CurrentX, 3, 2, forms::Page::kPixels},
        {Member::CurrentX, 4, 3, forms::Page::kPixels},
        {Member::CurrentX, 5, 4, forms::Page::kPixels},
        {Member::CurrentX, 6, 5, forms::Page::kPixels},
        {Member::CurrentY, 1, 0, forms::Page::kPixels},
        {Member::CurrentY, 2, 1, forms::Page::kPixels},
        {Member::CurrentY, 3, 2, forms::Page::kPixels},
        {Member::CurrentY, 4, 3, forms::Page::kPixels},
        {Member::CurrentY, 5, 4, forms::Page::kPixels},
        {Member::CurrentY, 6, 5, forms::Page::kPixels},
        {Member::ForeColor, 2, 5, forms::Page::kPixels}, // the white one, in the sixth pass
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(forms::memberName(row.member)) + " call " +
                     std::to_string(row.call));
        Program p;
        failOnCall(QStringLiteral("Form1"), row.member, row.call);
        forms::Page& title = p.start();
        EXPECT_TRUE(p.reportedOnly(QStringLiteral("Form1"), row.member));
        EXPECT_TRUE(title.isVisible());
        EXPECT_TRUE(p.atRest());
        EXPECT_EQ(title.scaleMode(), row.scaleMode);

        const TextBoxes boxes = textBoxes(title);
        EXPECT_TRUE(boxes.white.isNull()) << "no white copy";
        if (row.greyCopies == 0) {
            EXPECT_TRUE(boxes.grey.isNull()) << "nothing drawn";
        } else {
            EXPECT_EQ(boxes.grey,
                      one.united(one.translated(row.greyCopies - 1, row.greyCopies - 1)));
        }
    }
}

TEST(TitlePage, AFailedStartStepLeavesThePagesAsTheyWere) {
    struct Row {
        const char* object;
        Member member;
        std::vector<PageId> shown;
    };
    const Row rows[] = {
        {"Form2", Member::Show, {PageId::Form1}},
        {"Form1", Member::Visible, {PageId::Form1, PageId::Form2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        Program p;
        p.start();
        forms::FaultInjector::instance().failNext(QString::fromLatin1(row.object), row.member,
                                                  kFail);
        p.press(PageId::Form1, "Command1");
        EXPECT_TRUE(p.reportedOnly(QString::fromLatin1(row.object), row.member));
        EXPECT_NE(p.registry.existing(PageId::Form2), nullptr);
        EXPECT_EQ(p.shownPages(), row.shown);
    }
}
