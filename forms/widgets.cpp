#include "forms/widgets.h"

#include "design/colour.h"
#include "forms/system_colours.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace forms {

namespace {
constexpr int kCaptionFlags = Qt::TextWordWrap;

QColor system(std::uint32_t index) {
    return screenColour(design::Colour::system(index));
}

// Two-pixel bevel: light over the top and left, shadow under the bottom and right.
void drawBevel(QPainter& p, QRect r, bool sunken) {
    const QColor highlight = system(20), light = system(22), shadow = system(16), dark = system(21);
    auto frame = [&](QRect rr, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(rr.topLeft(), rr.topRight());
        p.drawLine(rr.topLeft(), rr.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(rr.bottomLeft(), rr.bottomRight());
        p.drawLine(rr.topRight(), rr.bottomRight());
    };
    if (sunken) {
        frame(r, shadow, highlight);
        frame(r.adjusted(1, 1, -1, -1), dark, light);
    } else {
        frame(r, highlight, dark);
        frame(r.adjusted(1, 1, -1, -1), light, shadow);
    }
}
} // namespace

PageWindow::PageWindow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageWindow::setVisible(bool visible) {
    QWidget::setVisible(visible);
    // Pages are hidden far more than shown, and a hidden page's buffer would otherwise stay
    // for the whole run.
    if (!visible && testAttribute(Qt::WA_WState_Created))
        destroy();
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
    p.fillRect(rect(), background_);
    p.setPen(system(design::SystemColour::ButtonText));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | kCaptionFlags, text_);
}

ClassicButton::ClassicButton(QWidget* parent, const QString& text) : QAbstractButton(parent) {
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClassicButton::drawFocusFrame(QPainter& p, const QRect& around) const {
    if (!hasFocus())
        return;
    QPen pen(system(design::SystemColour::ButtonText));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(around);
}

void CommandButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, background_);
    const bool down = isDown();
    if (hasFocus()) {
        // The focused button carries a one-pixel black frame around its bevel.
        p.setPen(system(21));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        drawBevel(p, r.adjusted(1, 1, -2, -2), down);
    } else {
        drawBevel(p, r.adjusted(0, 0, -1, -1), down);
    }
    QRect textRect = r.adjusted(4, 4, -4, -4);
    if (down)
        textRect.translate(1, 1);
    p.setPen(system(design::SystemColour::ButtonText));
    QRect used;
    p.drawText(textRect, Qt::AlignCenter | kCaptionFlags, text(), &used);
    drawFocusFrame(p, used.adjusted(-2, -1, 1, 0) & textRect.adjusted(-1, -1, 0, 0));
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
    p.fillRect(r, background_);

    constexpr int kBox = 13;
    const QRect box(0, (r.height() - kBox) / 2, kBox, kBox);
    p.fillRect(box.adjusted(2, 2, -2, -2),
               isDown() ? system(design::SystemColour::ButtonFace) : system(5));
    drawBevel(p, box.adjusted(0, 0, -1, -1), true);
    if (isChecked()) {
        QPen pen(system(design::SystemColour::WindowText), 2);
        p.setPen(pen);
        const QPointF a(box.left() + 3.5, box.top() + 6.5), b(box.left() + 5.5, box.top() + 8.5),
            c(box.left() + 9.5, box.top() + 3.5);
        p.drawLine(a, b);
        p.drawLine(b, c);
    }

    const QRect textRect = r.adjusted(kBox + 4, 0, 0, 0);
    p.setPen(system(design::SystemColour::ButtonText));
    QRect used;
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | kCaptionFlags, text(), &used);
    drawFocusFrame(p, used.adjusted(-1, 0, 1, 0) & r.adjusted(0, 0, -1, -1));
}

ImageWidget::ImageWidget(QWidget* parent, QImage scaled)
    : QWidget(parent), image_(std::move(scaled)) {}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
}

} // namespace forms
