/*
 * Builds each control from its stored design and carries out the calls handlers make on it. Each
 * constructor gets its name and interface id through Control, creates its widget under the page's
 * window and places it by the stored twips rectangle, and resolves stored colours to screen
 * colours as it goes. Status members ask the fault injector first, then check their argument, and
 * change state only when both pass. Timers have no widget; they register with the runtime's timers
 * through their page.
 */
#include "forms/controls.h"

#include "forms/fault_injector.h"
#include "forms/fonts.h"
#include "forms/page.h"
#include "forms/runtime.h"
#include "forms/runtime_error.h"
#include "forms/system_colours.h"
#include "forms/twips.h"
#include "forms/widgets.h"

#include <QPainter>

namespace forms {

// Each id is built once, on the first call; the Form kind is no control and gets a default-built
// id.
const design::Guid& kindInterface(design::Kind kind) {
    // Fixed ids of the control kinds, reported with an error raised on a control.
    static const design::Guid label =
        *design::Guid::fromString(u"{5C1B7A01-3E2D-4F60-8A91-0B2C3D4E5F01}");
    static const design::Guid button =
        *design::Guid::fromString(u"{5C1B7A04-3E2D-4F60-8A91-0B2C3D4E5F04}");
    static const design::Guid box =
        *design::Guid::fromString(u"{5C1B7A05-3E2D-4F60-8A91-0B2C3D4E5F05}");
    static const design::Guid timer =
        *design::Guid::fromString(u"{5C1B7A0B-3E2D-4F60-8A91-0B2C3D4E5F0B}");
    static const design::Guid image =
        *design::Guid::fromString(u"{5C1B7A18-3E2D-4F60-8A91-0B2C3D4E5F18}");
    static const design::Guid none{};
    switch (kind) {
    case design::Kind::Label:
        return label;
    case design::Kind::CommandButton:
        return button;
    case design::Kind::CheckBox:
        return box;
    case design::Kind::Timer:
        return timer;
    case design::Kind::Image:
        return image;
    case design::Kind::Form:
        break;
    }
    return none;
}

namespace {
// A stored background, or the button face of the desktop where none is stored.
QColor backgroundOf(const Page& page, const design::ControlDesign& d) {
    // A colour that resolveColour cannot map raises InvalidPropertyValue on BackColor, naming the
    // control as page.control, so a bad design fails while the page is built.
    const design::Colour colour =
        d.backColour.value_or(design::Colour::system(design::SystemColour::ButtonFace));
    const auto resolved = resolveColour(colour);
    if (!resolved)
        raiseError(status::InvalidPropertyValue, page.name() + u'.' + d.name, kindInterface(d.kind),
                   QStringLiteral("BackColor"),
                   QStringLiteral("no system colour &H%1").arg(colour.value, 8, 16, QChar(u'0')));
    return *resolved;
}

// Returns the widget it was given so it can be used in a member initialiser; a design with no
// rectangle gets an empty one at the origin, and one with no font takes the page's font.
template <class W> W* placed(W* widget, const Page& page, const design::ControlDesign& d) {
    widget->setGeometry(twipsToPixels(d.rect.value_or(design::TwipsRect{})));
    widget->setFont(d.font ? fontFor(*d.font) : page.font());
    return widget;
}
} // namespace

Control::Control(Page& page, const design::ControlDesign& design)
    : Object(page.name() + u'.' + design.name, kindInterface(design.kind)), page_(page),
      kind_(design.kind), shortName_(design.name) {}

// backColor_ keeps the colour as stored, not as resolved, with ButtonFace when none is stored, so
// backColor() returns a design value.
Label::Label(Page& page, const design::ControlDesign& d, QWidget* parent)
    : Control(page, d),
      widget_(placed(new LabelWidget(parent, d.caption.value_or(QString())), page, d)),
      backColor_(d.backColour.value_or(design::Colour::system(design::SystemColour::ButtonFace))) {
    widget_->setBackground(backgroundOf(page, d));
}

QWidget* Label::widget() const {
    return widget_;
}

// A colour that cannot be resolved returns InvalidPropertyValue and leaves both the stored colour
// and the widget as they were.
Status Label::setBackColor(design::Colour colour) {
    if (const Status s = injectedStatus(name(), Member::BackColor); failed(s))
        return s;
    const auto resolved = resolveColour(colour);
    if (!resolved)
        return status::InvalidPropertyValue;
    backColor_ = colour;
    widget_->setBackground(*resolved);
    return status::Ok;
}

CheckBox::CheckBox(Page& page, const design::ControlDesign& d, QWidget* parent)
    : Control(page, d),
      widget_(placed(new CheckBoxWidget(parent, d.caption.value_or(QString())), page, d)) {
    widget_->setBackground(backgroundOf(page, d));
}

QWidget* CheckBox::widget() const {
    return widget_;
}

// out is written only on success, so after a failed status the caller's variable keeps its old
// value.
Status CheckBox::value(std::int16_t& out) const {
    if (const Status s = injectedStatus(name(), Member::Value); failed(s))
        return s;
    out = widget_->isChecked() ? 1 : 0;
    return status::Ok;
}

CommandButton::CommandButton(Page& page, const design::ControlDesign& d, QWidget* parent)
    : Control(page, d),
      widget_(placed(new CommandButtonWidget(parent, d.caption.value_or(QString())), page, d)) {
    widget_->setBackground(backgroundOf(page, d));
}

QWidget* CommandButton::widget() const {
    return widget_;
}

// Example: a stretched picture in a box of 1500 x 750 twips comes to 100 x 50 pixels, and at a
// ratio of 2 to 200 x 100; an unstretched picture ignores the ratio and keeps its stored size.
QSize pictureSize(const design::ControlDesign& d, qreal dpr) {
    if (!d.picture || d.picture->width <= 0 || d.picture->height <= 0)
        return {};
    if (!d.stretch.value_or(false))
        return QSize(d.picture->width, d.picture->height);
    const QSize box = twipsToPixels(d.rect.value_or(design::TwipsRect{})).size();
    return box.isEmpty() ? QSize() : box * dpr;
}

namespace {
// Decodes the stored bitmap and scales it to the box in one pass, straight from the stored
// rows (bottom row first) without copying them first.
QImage pictureFor(const design::ControlDesign& d, qreal dpr) {
    const QSize target = pictureSize(d, dpr);
    if (target.isEmpty())
        return {};
    const design::Picture& pic = *d.picture;
    // Wraps the stored rows in place as 24-bit BGR pixels with the picture's own stride, so the
    // picture must outlive this image.
    const QImage rows(pic.rows().data(), pic.width, pic.height,
                      static_cast<qsizetype>(pic.rowStride()), QImage::Format_BGR888);
    const bool stretch = d.stretch.value_or(false);
    QImage out(target, QImage::Format_RGB32);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Flips the y axis so the bottom-first rows come out the right way up.
    p.translate(0, target.height());
    p.scale(1, -1);
    p.drawImage(QRect(QPoint(0, 0), target), rows);
    p.end();
    // Only a stretched picture, drawn at box times ratio, is marked with the ratio so that it
    // shows at its box size; an unstretched one shows one stored pixel per logical pixel.
    if (stretch)
        out.setDevicePixelRatio(dpr);
    return out;
}
} // namespace

Image::Image(Page& page, const design::ControlDesign& d, QWidget* parent)
    : Control(page, d), widget_(nullptr), visible_(d.visible.value_or(true)) {
    const QRect geometry = twipsToPixels(d.rect.value_or(design::TwipsRect{}));
    // The parent must already exist, since its pixel ratio sets the size the picture is scaled to.
    widget_ = new ImageWidget(parent, pictureFor(d, parent->devicePixelRatioF()));
    widget_->setGeometry(geometry);
    widget_->setVisible(visible_);
}

QWidget* Image::widget() const {
    return widget_;
}

Status Image::setVisible(bool visible) {
    if (const Status s = injectedStatus(name(), Member::Visible); failed(s))
        return s;
    visible_ = visible;
    widget_->setVisible(visible);
    return status::Ok;
}

Timer::Timer(Page& page, const design::ControlDesign& d)
    : Control(page, d), interval_(d.interval.value_or(0)) {}

Timer::~Timer() {
    stop();
}

// running_ guards start and stop, so repeated calls register or unregister the timer with the
// runtime only once.
void Timer::start() {
    if (running_)
        return;
    running_ = true;
    page().runtime().timers().start(*this);
}

void Timer::stop() {
    if (!running_)
        return;
    running_ = false;
    page().runtime().timers().stop(*this);
}

} // namespace forms
