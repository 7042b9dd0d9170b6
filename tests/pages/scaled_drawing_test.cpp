// Buttons and answer boxes drawn at the scale this program runs at look like themselves at
// scale 1, enlarged: every line of a border is a solid run of whole device pixels in its own
// colour, no other colour shows in a border or inside a box, and a caption keeps the full
// height of its lines. Qt takes the scale when it starts, so the test runner starts this
// program once for each scale through QT_SCALE_FACTOR; the look at scale 1 is drawn in the
// same program into an image of one device pixel to the pixel. A page's pictures are counted
// in device pixels as well, so the refusal of pictures no page can hold is checked at each scale.
#include "forms/controls.h"
#include "forms/page.h"
#include "forms/widgets.h"
#include "pages/page_registry.h"
#include "support/test_pages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

using pages::PageId;

namespace {

qreal requestedScale() {
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

// A line one pixel wide at scale 1 takes as many whole device pixels as fit in its scaled width.
int lineWidth(qreal scale) {
    return std::max(1, static_cast<int>(std::floor(scale)));
}

// A control as the screen shows it, and as it is at scale 1.
struct Drawn {
    QImage scaled;
    QImage one;
};

Drawn draw(QWidget* control) {
    QWidget* window = control->window();
    const qreal s = window->devicePixelRatioF();
    const QImage screen = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A widget's edges lie on the device pixels nearest to its scaled edges.
    const QRect g = control->geometry();
    const QRect device(
        QPoint(qRound(g.left() * s), qRound(g.top() * s)),
        QPoint(qRound((g.left() + g.width()) * s) - 1, qRound((g.top() + g.height()) * s) - 1));
    QImage one(window->size(), QImage::Format_RGB32);
    one.setDevicePixelRatio(1);
    window->render(&one);
    return {screen.copy(device), one.copy(g)};
}

enum class Edge { Left, Top, Right, Bottom };

const char* edgeName(Edge edge) {
    switch (edge) {
    case Edge::Left:
        return "left";
    case Edge::Top:
        return "top";
    case Edge::Right:
        return "right";
    case Edge::Bottom:
        return "bottom";
    }
    return "";
}

// The colours met walking `depth` pixels into `area` from one of its edges, `at` pixels along it.
std::vector<QRgb> walk(const QImage& image, const QRect& area, Edge edge, int at, int depth) {
    std::vector<QRgb> colours;
    for (int i = 0; i < depth; ++i) {
        QPoint p;
        switch (edge) {
        case Edge::Left:
            p = {area.left() + i, area.top() + at};
            break;
        case Edge::Top:
            p = {area.left() + at, area.top() + i};
            break;
        case Edge::Right:
            p = {area.right() - i, area.top() + at};
            break;
        case Edge::Bottom:
            p = {area.left() + at, area.bottom() - i};
            break;
        }
        colours.push_back(image.pixel(p) & 0xFFFFFFu);
    }
    return colours;
}

std::string describe(const std::vector<QRgb>& colours) {
    std::string out;
    for (QRgb c : colours)
        out += QStringLiteral(" %1").arg(c, 6, 16, QChar(u'0')).toStdString();
    return out;
}

// Walking into the scaled area from an edge meets the colours met at scale 1, each as a solid
// run of the line width. `from` and `to` bound the places along the edge, at scale 1.
void expectEdge(const QImage& scaled, const QRect& scaledArea, const QImage& one,
                const QRect& oneArea, Edge edge, int from, int to, int depth, int line) {
    const bool across = edge == Edge::Top || edge == Edge::Bottom;
    const int oneLength = across ? oneArea.width() : oneArea.height();
    const int scaledLength = across ? scaledArea.width() : scaledArea.height();
    for (int at = from; at < to; ++at) {
        std::vector<QRgb> expected;
        for (QRgb c : walk(one, oneArea, edge, at, depth))
            expected.insert(expected.end(), line, c);
        const int scaledAt = static_cast<int>((at + 0.5) * scaledLength / oneLength);
        const std::vector<QRgb> met = walk(scaled, scaledArea, edge, scaledAt, depth * line);
        EXPECT_EQ(met, expected) << "from the " << edgeName(edge) << " edge at " << at << ": met"
                                 << describe(met) << ", scale 1 widened" << describe(expected);
    }
}

std::set<QRgb> coloursIn(const QImage& image, const QRect& area, const QRect& except = {}) {
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!except.contains(QPoint(x, y)))
                colours.insert(image.pixel(x, y) & 0xFFFFFFu);
    return colours;
}

// Every colour in the scaled area is one the same area has at scale 1.
void expectOnlyColoursOf(const std::set<QRgb>& scaled, const std::set<QRgb>& one,
                         const char* where) {
    for (QRgb c : scaled)
        EXPECT_TRUE(one.count(c)) << where << " shows " << describe({c})
                                  << ", a colour it does not have at scale 1";
}

// The lines of text in an image, as runs of rows that hold dark ink.
std::vector<std::pair<int, int>> inkLines(const QImage& image, const QRect& area) {
    std::vector<std::pair<int, int>> lines;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool ink = false;
        for (int x = area.left(); x <= area.right() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 64;
        if (!ink)
            continue;
        if (!lines.empty() && lines.back().second == y - 1)
            lines.back().second = y;
        else
            lines.emplace_back(y, y);
    }
    return lines;
}

int rows(const std::pair<int, int>& line) {
    return line.second - line.first + 1;
}

// A button's caption drawn at this scale with nothing to cut it off, on the button's face and
// wrapped at the width the button leaves it: its own width less four pixels on either side.
QImage freeCaption(const QAbstractButton* button, QRgb face, qreal scale) {
    const int width = button->width() - 8, height = button->height();
    QImage image((QSizeF(width, 4 * height) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(face);
    QPainter p(&image);
    p.setFont(button->font());
    p.setPen(button->palette().color(QPalette::ButtonText));
    p.drawText(QRectF(0, height, width, 2 * height),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, button->text());
    return image;
}

// Borders of the two button looks at scale 1, in pixels from the left, top, right and bottom
// edges: a bevel of two lines with a line of the face below and right of it, and around it all
// a frame when the button has the focus.
struct Border {
    int left, top, right, bottom;
};
constexpr Border kButtonBorder{2, 2, 3, 3};
constexpr Border kFocusedButtonBorder{3, 3, 4, 4};

enum class Look { Button, FocusedButton, TickedBox };

struct Case {
    const char* what;
    PageId page;
    const char* control;
    Look look;
    int shift; // logical pixels the control is moved right and down, so that at 1.5 it starts
               // in the middle of a device pixel
};

const Case kCases[] = {
    {"wrong-answer page, Start over", PageId::Form4, "Command2", Look::Button, 0},
    {"wrong-answer page, Start over focused", PageId::Form4, "Command2", Look::FocusedButton, 0},
    {"completion page, Start over", PageId::Form18, "Command1", Look::Button, 0},
    {"completion page, Start over focused", PageId::Form18, "Command1", Look::FocusedButton, 0},
    {"Start over one pixel further", PageId::Form4, "Command2", Look::Button, 1},
    {"question 1, ticked answer box", PageId::Form2, "Check2", Look::TickedBox, 0},
    {"question 1, ticked answer box one pixel further", PageId::Form2, "Check2", Look::TickedBox,
     1},
};

void checkButton(const QAbstractButton* button, const Drawn& d, Look look, int line, qreal scale) {
    const QRect scaled = d.scaled.rect(), one = d.one.rect();
    const Border b = look == Look::FocusedButton ? kFocusedButtonBorder : kButtonBorder;
    const int h = one.height();
    // Along the sides through the middle, and along the top and bottom near the left end, clear
    // of the caption and its dotted frame.
    expectEdge(d.scaled, scaled, d.one, one, Edge::Left, h / 4, 3 * h / 4, b.left + 1, line);
    expectEdge(d.scaled, scaled, d.one, one, Edge::Right, h / 4, 3 * h / 4, b.right + 1, line);
    expectEdge(d.scaled, scaled, d.one, one, Edge::Top, 4, 16, b.top + 1, line);
    expectEdge(d.scaled, scaled, d.one, one, Edge::Bottom, 4, 16, b.bottom + 1, line);

    // Nothing else shows in the border: no seam, no blend and no ink of the caption.
    const QRect oneInside = one.adjusted(b.left, b.top, -b.right, -b.bottom);
    const QRect scaledInside =
        scaled.adjusted(b.left * line, b.top * line, -b.right * line, -b.bottom * line);
    expectOnlyColoursOf(coloursIn(d.scaled, scaled, scaledInside), coloursIn(d.one, one, oneInside),
                        "the border");

    // The caption is drawn alike with the focus and without; with it, the bottom line of the
    // dotted frame runs along the row below the caption.
    if (look == Look::FocusedButton)
        return;
    // The last line of the caption keeps its whole height: the bottom of «сначала» is not cut
    // off. (The top of «Начать» is, by a pixel at scale 1, and so by as much scaled.)
    const QImage free =
        freeCaption(button, d.scaled.pixel(scaled.width() / 8, scaled.height() / 2), scale);
    const auto shown = inkLines(d.scaled, scaledInside);
    const auto whole = inkLines(free, free.rect());
    ASSERT_EQ(shown.size(), whole.size());
    EXPECT_EQ(rows(shown.back()), rows(whole.back()))
        << "the caption's last line shows " << rows(shown.back()) << " of its "
        << rows(whole.back()) << " device rows";
}

// The box's pixels: everything not of the control's background left of its caption.
QRect boxIn(const QImage& image, int width) {
    const QRgb background = image.pixel(0, 0);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

void checkBox(const Drawn& d, int line, qreal scale) {
    // The caption starts 17 pixels in at scale 1; the box takes the first 12.
    const QRect one = boxIn(d.one, 15);
    const QRect scaled = boxIn(d.scaled, static_cast<int>(15 * scale));
    ASSERT_EQ(one.size(), QSize(12, 12));
    ASSERT_LE(std::abs(scaled.width() - 12 * scale), 1) << "box " << scaled.width() << " wide";
    ASSERT_LE(std::abs(scaled.height() - 12 * scale), 1) << "box " << scaled.height() << " high";
    // Two bevel lines and the first pixel inside, where the tick does not reach.
    expectEdge(d.scaled, scaled, d.one, one, Edge::Left, 2, 5, 3, line);
    expectEdge(d.scaled, scaled, d.one, one, Edge::Top, 2, 5, 3, line);
    expectEdge(d.scaled, scaled, d.one, one, Edge::Right, 7, 10, 3, line);
    expectEdge(d.scaled, scaled, d.one, one, Edge::Bottom, 7, 10, 3, line);
    // No edge of the control's background inside the bevel, and no blend along the tick.
    expectOnlyColoursOf(coloursIn(d.scaled, scaled), coloursIn(d.one, one), "the box");
}

} // namespace

TEST(ScaledDrawing, ButtonsAndBoxesLookAsAtScaleOneEnlarged) {
    const qreal scale = requestedScale();
    const int line = lineWidth(scale);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        testing_support::RecordingRuntime rt;
        // The design's picture is viewed in the unpacked bytes, which live until the page is built.
        pages::PageRegistry::UnpackedDesign unpacked =
            pages::PageRegistry::builtInClasses().design(c.page);
        design::PageDesign& design = unpacked.design;
        for (design::ControlDesign& control : design.controls)
            if (control.name == QLatin1String(c.control)) {
                control.rect->left += 15 * c.shift;
                control.rect->top += 15 * c.shift;
            }
        forms::Page& page = rt.runtime.createPage(design, {});
        ASSERT_EQ(page.show(), forms::status::Ok);
        page.window()->activateWindow();
        ASSERT_EQ(page.window()->devicePixelRatioF(), scale) << "the runner's scale is not in use";

        QWidget* widget = nullptr;
        for (const auto& control : page.controls())
            if (control->shortName() == QLatin1String(c.control))
                widget = control->widget();
        ASSERT_NE(widget, nullptr);
        auto* button = static_cast<QAbstractButton*>(widget);
        if (c.look == Look::FocusedButton)
            widget->setFocus();
        else
            widget->clearFocus();
        if (c.look == Look::TickedBox)
            button->setChecked(true);
        QApplication::processEvents();
        ASSERT_EQ(widget->hasFocus(), c.look == Look::FocusedButton);

        const Drawn d = draw(widget);
        if (c.look == Look::TickedBox)
            checkBox(d, line, scale);
        else
            checkButton(button, d, c.look, line, scale);
    }
}

// The pictures of a page are counted in device pixels, so the scale decides their size: at
// 1.5, a one-pixel picture stretched over the largest box the format holds comes to 4.6 * 10^16
// pixels, and two hundred of them add up to more than 64 bits can count.
TEST(ScaledDrawing, PicturesBeyondAnySizeAreRefusedAtEveryScale) {
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    design::PageDesign d = testing_support::smallPage(QStringLiteral("Form9"));
    for (int id = 10; id < 255; ++id)
        d.controls.push_back(testing_support::stretchedPicture(static_cast<std::uint8_t>(id),
                                                               {0, 0, kLargest, kLargest}));
    testing_support::RecordingRuntime rt;
    try {
        rt.runtime.createPage(d, {});
        ADD_FAILURE() << "built";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.status(), forms::status::InvalidDesign);
        EXPECT_TRUE(e.detail().contains(QStringLiteral("more than the 128 MB a page may take")))
            << e.detail().toStdString();
    }
    EXPECT_TRUE(rt.runtime.pages().empty());
}
