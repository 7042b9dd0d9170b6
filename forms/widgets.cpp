#include "forms/widgets.h"

#include "design/colour.h"
#include "forms/system_colours.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace forms {

namespace {
QColor system(std::uint32_t index) {
    return screenColour(design::Colour::system(index));
}

// The device pixels under a widget while it paints. At a fractional scale a logical pixel
// covers one device pixel or two, so lines drawn in logical units come out blurred, doubled or
// with a seam of the colour beneath. Borders are therefore drawn in whole device pixels: a
// line one pixel wide at scale 1 becomes a solid line of line() device pixels along the same
// edge, and a logical position lands on the device pixel it scales to, rounded the way Qt
// rounds a widget's own edges.
class DeviceGrid {
public:
    // A widget's painter starts out in logical pixels; this records where they fall.
    DeviceGrid(QPainter& p, QSize logicalSize)
        : painter_(p), logical_(p.worldTransform()), scale_(p.deviceTransform().m11()),
          origin_(p.deviceTransform().dx(), p.deviceTransform().dy()),
          originPixel_(qRound(origin_.x()), qRound(origin_.y())),
          // Never wider than the line scaled, so borders take no room that contents need.
          line_(std::max(1, static_cast<int>(std::floor(scale_ + 1.0 / 64)))),
          rect_(0, 0, x(logicalSize.width()), y(logicalSize.height())) {}

    int line() const { return line_; }
    // The widget in device pixels, counted from its first device pixel.
    const QRect& rect() const { return rect_; }
    // The device column or row on which a logical column or row boundary falls.
    int x(qreal logical) const { return qRound(origin_.x() + logical * scale_) - originPixel_.x(); }
    int y(qreal logical) const { return qRound(origin_.y() + logical * scale_) - originPixel_.y(); }
    // The device pixels that a rectangle of logical pixels covers.
    QRect map(const QRect& r) const {
        return QRect(QPoint(x(r.left()), y(r.top())),
                     QPoint(x(r.left() + r.width()) - 1, y(r.top() + r.height()) - 1));
    }
    // How far, in logical pixels, a logical row must move to fall on the given device row.
    qreal shiftOnto(qreal logicalY, int deviceRow) const {
        return (deviceRow + originPixel_.y() - origin_.y()) / scale_ - logicalY;
    }

    void toDevicePixels() const {
        painter_.setWorldTransform(QTransform(1 / scale_, 0, 0, 1 / scale_,
                                              (originPixel_.x() - origin_.x()) / scale_,
                                              (originPixel_.y() - origin_.y()) / scale_));
    }
    void toLogicalPixels() const { painter_.setWorldTransform(logical_); }

private:
    QPainter& painter_;
    QTransform logical_;
    qreal scale_;
    QPointF origin_;
    QPoint originPixel_;
    int line_;
    QRect rect_;
};

// A frame of lines `line` device pixels wide just inside a rectangle of device pixels. The
// bottom and right lines take the two corners they share with the top and left ones.
void drawFrame(QPainter& p, const QRect& r, int line, const QColor& topLeft,
               const QColor& bottomRight) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), line), topLeft);
    p.fillRect(QRect(r.left(), r.top(), line, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom() - line + 1, r.width(), line), bottomRight);
    p.fillRect(QRect(r.right() - line + 1, r.top(), line, r.height()), bottomRight);
}

// Two-line bevel: light over the top and left, shadow under the bottom and right.
void drawBevel(QPainter& p, const QRect& r, int line, bool sunken) {
    const QColor highlight = system(20), light = system(22), shadow = system(16), dark = system(21);
    const QRect inner = r.adjusted(line, line, -line, -line);
    if (sunken) {
        drawFrame(p, r, line, shadow, highlight);
        drawFrame(p, inner, line, dark, light);
    } else {
        drawFrame(p, r, line, highlight, dark);
        drawFrame(p, inner, line, light, shadow);
    }
}

// The dotted frame around the caption of the control that has the focus; `around` is in
// logical pixels and the frame runs along its edges, one pixel past the right and bottom ones,
// as a one-pixel dotted pen draws it. The dots are laid out on cells of line() device pixels
// and each cell is then filled whole, so the dots are square at every scale.
void drawFocusFrame(QPainter& p, const DeviceGrid& grid, const QRect& around) {
    if (around.isEmpty())
        return;
    const QRect device = grid.map(around.adjusted(0, 0, 1, 1));
    const int line = grid.line();
    const QSize cells(std::max(1, qRound(device.width() / static_cast<qreal>(line))),
                      std::max(1, qRound(device.height() / static_cast<qreal>(line))));
    QImage dots(cells, QImage::Format_ARGB32_Premultiplied);
    dots.fill(Qt::transparent);
    {
        QPainter dp(&dots);
        QPen pen(system(design::SystemColour::ButtonText));
        pen.setStyle(Qt::DotLine);
        dp.setPen(pen);
        dp.drawRect(QRect(QPoint(0, 0), cells - QSize(1, 1)));
    }
    grid.toDevicePixels();
    p.drawImage(QRect(device.topLeft(), cells * line), dots);
    grid.toLogicalPixels();
}

// Draws a caption wrapped at word boundaries within `rect` (logical pixels) and aligned as
// given (left or centred, top or middle), laid out as QPainter::drawText lays it out and
// clipped to the rectangle's device pixels when it does not fit. Returns the rectangle the
// text takes. Lines stand whole logical pixels apart, which at a fractional scale can fall
// between device rows, and Qt rounds each baseline to a device row on its own, so a caption
// that just fits its rectangle could come out a device pixel low and lose its bottom. Each
// line is therefore moved onto the device row of the whole logical row it is drawn on at
// scale 1.
QRect drawCaption(QPainter& p, const DeviceGrid& grid, const QRect& rect, Qt::Alignment align,
                  QString text) {
    text.replace(u'\r', u' ').replace(u'\t', u' ').replace(u'\n', QChar::LineSeparator);
    const QFontMetricsF metrics(p.font());
    QTextLayout layout(text, p.font());
    layout.setCacheEnabled(true);
    qreal height = metrics.height(), width = 0;
    if (!text.isEmpty()) {
        height = -metrics.leading();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(0, rect.width()));
            height = std::ceil(height + metrics.leading());
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    const qreal top = rect.y() + (align & Qt::AlignVCenter ? (rect.height() - height) / 2 : 0);
    const QRectF bounds(rect.x() + (align & Qt::AlignHCenter ? (rect.width() - width) / 2 : 0), top,
                        width, height);

    const bool clip = !QRectF(rect).contains(bounds);
    if (clip) {
        grid.toDevicePixels();
        p.setClipRect(grid.map(rect));
        grid.toLogicalPixels();
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal baseline = top + line.y() + line.ascent();
        const qreal x =
            rect.x() +
            (align & Qt::AlignHCenter ? (rect.width() - line.horizontalAdvance()) / 2 : 0);
        line.draw(&p, QPointF(x, top + grid.shiftOnto(baseline, grid.y(qRound(baseline)))));
    }
    if (clip)
        p.setClipping(false);
    return bounds.toAlignedRect();
}
} // namespace

PageWindow::PageWindow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageWindow::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible)
        return;
    // Pages are hidden far more than shown, and a hidden page's buffer would otherwise stay
    // for the whole run.
    if (testAttribute(Qt::WA_WState_Created))
        destroy();
    if (onHidden)
        onHidden();
}

void PageWindow::setBackground(const QColor& colour) {
    background_ = colour;
    update();
}

QImage& PageWindow::surface() {
    if (surface_.isNull()) {
        const qreal dpr = devicePixelRatioF();
        surface_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        surface_.setDevicePixelRatio(dpr);
        surface_.fill(Qt::transparent);
    }
    return surface_;
}

void PageWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), background_);
    if (!surface_.isNull())
        p.drawImage(QPoint(0, 0), surface_);
}

void PageWindow::closeEvent(QCloseEvent* event) {
    // A page is never destroyed by its frame: it is hidden and keeps its state.
    event->ignore();
    if (onCloseRequested)
        onCloseRequested();
}

LabelWidget::LabelWidget(QWidget* parent, QString text) : QWidget(parent), text_(std::move(text)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LabelWidget::setBackground(const QColor& colour) {
    if (colour == background_)
        return;
    background_ = colour;
    update();
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const DeviceGrid grid(p, size());
    grid.toDevicePixels();
    p.fillRect(grid.rect(), background_);
    grid.toLogicalPixels();
    p.setPen(system(design::SystemColour::ButtonText));
    drawCaption(p, grid, rect(), Qt::AlignLeft | Qt::AlignTop, text_);
}

ClassicButton::ClassicButton(QWidget* parent, const QString& text) : QAbstractButton(parent) {
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CommandButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const DeviceGrid grid(p, r.size());
    const int line = grid.line();
    const bool down = isDown();
    grid.toDevicePixels();
    p.fillRect(grid.rect(), background_);
    // The bevel leaves a line of the face below and right of it. A focused button carries a
    // black frame around both.
    if (hasFocus()) {
        drawFrame(p, grid.rect(), line, system(21), system(21));
        drawBevel(p, grid.rect().adjusted(line, line, -2 * line, -2 * line), line, down);
    } else {
        drawBevel(p, grid.rect().adjusted(0, 0, -line, -line), line, down);
    }
    grid.toLogicalPixels();
    QRect textRect = r.adjusted(4, 4, -4, -4);
    if (down)
        textRect.translate(1, 1);
    p.setPen(system(design::SystemColour::ButtonText));
    const QRect used = drawCaption(p, grid, textRect, Qt::AlignCenter, text());
    if (hasFocus())
        drawFocusFrame(p, grid, used.adjusted(-2, -1, 1, 0) & textRect.adjusted(-1, -1, 0, 0));
}

void CommandButtonWidget::keyPressEvent(QKeyEvent* event) {
    // A focused command button is pressed by Enter as well as by Space; a held key presses once.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    ClassicButton::keyPressEvent(event);
}

CheckBoxWidget::CheckBoxWidget(QWidget* parent, const QString& text) : ClassicButton(parent, text) {
    setCheckable(true);
}

void CheckBoxWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const DeviceGrid grid(p, r.size());
    const int line = grid.line();

    // The box is drawn in the top left 12 x 12 pixels of a 13-pixel square.
    constexpr int kBox = 13, kDrawn = 12;
    const QRect box = grid.map(QRect(0, (r.height() - kBox) / 2, kDrawn, kDrawn));
    grid.toDevicePixels();
    p.fillRect(grid.rect(), background_);
    p.fillRect(box.adjusted(2 * line, 2 * line, -2 * line, -2 * line),
               isDown() ? system(design::SystemColour::ButtonFace) : system(5));
    drawBevel(p, box, line, true);
    if (isChecked()) {
        // The tick as it stands in the box at scale 1, enlarged with the box.
        const qreal kx = box.width() / static_cast<qreal>(kDrawn);
        const qreal ky = box.height() / static_cast<qreal>(kDrawn);
        QPen pen(system(design::SystemColour::WindowText), std::max(1, qRound(2 * kx)));
        p.setPen(pen);
        auto at = [&](qreal x, qreal y) {
            return QPointF(box.left() + x * kx, box.top() + y * ky);
        };
        const QPointF a = at(3.5, 6.5), b = at(5.5, 8.5), c = at(9.5, 3.5);
        p.drawLine(a, b);
        p.drawLine(b, c);
    }
    grid.toLogicalPixels();

    const QRect textRect = r.adjusted(kBox + 4, 0, 0, 0);
    p.setPen(system(design::SystemColour::ButtonText));
    const QRect used = drawCaption(p, grid, textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus())
        drawFocusFrame(p, grid, used.adjusted(-1, 0, 1, 0) & r.adjusted(0, 0, -1, -1));
}

ImageWidget::ImageWidget(QWidget* parent, QImage scaled)
    : QWidget(parent), image_(std::move(scaled)) {}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
}

} // namespace forms
