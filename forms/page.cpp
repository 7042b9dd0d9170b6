/*
 * Builds a page's window and controls from its stored design and carries out the page-level calls
 * that handlers make. The constructor checks the design, sizes and colours the window, creates one
 * control for each stored record, sets the tab order, binds the page's handler table and hooks
 * window events back to the runtime. Clicks reach fire, which passes the bound handler to the
 * runtime. CurrentX, CurrentY, ScaleMode and ForeColor are kept here and used by print, which
 * draws onto the window's surface.
 */
#include "forms/page.h"

#include "forms/fault_injector.h"
#include "forms/fonts.h"
#include "forms/runtime.h"
#include "forms/system_colours.h"
#include "forms/twips.h"
#include "forms/widgets.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace forms {

namespace {
// A page that stores no client area gets the classic default of 4800 x 3600 twips.
constexpr design::TwipsRect kDefaultClientArea{0, 0, 4800, 3600};

// A client area is at most 32767 twips a side, as far as a control's rectangle can reach;
// anything larger, or negative, is no size a page's window can be given.
constexpr std::int32_t kLargestClientSide = 32767;

// Pictures are scaled to their boxes once, when the page is built. Together they may take at
// most 128 MB, the limit Qt's image reader sets on a single image by default; the quiz's
// largest page needs well under 1 MB.
constexpr qint64 kPicturePixelBudget = 128 * 1024 * 1024 / 4;

// Every design fault is raised on the page's own name and interface id, under the member Load.
[[noreturn]] void badDesign(const design::PageDesign& design, const QString& what) {
    raiseError(status::InvalidDesign, design.name, design.interfaceGuid, QStringLiteral("Load"),
               what);
}
} // namespace

Page::Page(Runtime& runtime, const design::PageDesign& design, std::span<const Binding> bindings)
    : Object(design.name, design.interfaceGuid), runtime_(runtime),
      window_(std::make_unique<PageWindow>()),
      font_(design.font ? fontFor(*design.font) : defaultFont()) {
    PageWindow& w = *window_;
    w.setWindowTitle(design.caption.value_or(design.name));
    // Example: the default area of 4800 x 3600 twips gives a fixed window of 320 x 240 pixels, at
    // 15 twips a pixel.
    const design::TwipsRect area = design.clientArea.value_or(kDefaultClientArea);
    if (area.width < 0 || area.height < 0 || area.width > kLargestClientSide ||
        area.height > kLargestClientSide)
        badDesign(design, QStringLiteral("the client area of %1 x %2 twips is beyond 0 to %3 "
                                         "twips a side")
                              .arg(area.width)
                              .arg(area.height)
                              .arg(kLargestClientSide));
    w.setFixedSize(twipsToPixels(area).size());
    w.setFont(font_);
    // Unlike a control's background, a page colour that cannot be resolved is reported as a design
    // fault.
    const auto background = resolveColour(
        design.backColour.value_or(design::Colour::system(design::SystemColour::ButtonFace)));
    if (!background)
        badDesign(design, QStringLiteral("the page background is no system colour"));
    w.setBackground(*background);

    // One picture comes to at most 2^62 pixels, so the sum stops as soon as it is over budget,
    // before a second such picture could take it past what 64 bits hold.
    qint64 picturePixels = 0;
    // The budget counts RGB32 pixels at 4 bytes each, so 33554432 pixels is 128 MB; sizes come
    // from the same pictureSize the Image controls use.
    for (const design::ControlDesign& d : design.controls) {
        if (d.kind != design::Kind::Image)
            continue;
        const QSize size = pictureSize(d, w.devicePixelRatioF());
        picturePixels += qint64(size.width()) * size.height();
        // The message divides by 262144 pixels a megabyte, so a sum of 40000000 pixels reports 152
        // MB.
        if (picturePixels > kPicturePixelBudget)
            badDesign(design, QStringLiteral("its pictures need at least %1 MB once scaled to "
                                             "their boxes, more than the %2 MB a page may take")
                                  .arg(picturePixels / (1024 * 1024 / 4))
                                  .arg(kPicturePixelBudget / (1024 * 1024 / 4)));
    }

    controls_.reserve(design.controls.size());
    // Every case either appends or raises, so controls_ follows design.controls one for one, and
    // the tab-order loop below relies on that when it indexes both with the same i.
    for (const design::ControlDesign& d : design.controls) {
        switch (d.kind) {
        case design::Kind::Label:
            controls_.push_back(std::make_unique<Label>(*this, d, &w));
            break;
        case design::Kind::CheckBox:
            controls_.push_back(std::make_unique<CheckBox>(*this, d, &w));
            break;
        case design::Kind::CommandButton:
            controls_.push_back(std::make_unique<CommandButton>(*this, d, &w));
            break;
        case design::Kind::Image:
            controls_.push_back(std::make_unique<Image>(*this, d, &w));
            break;
        case design::Kind::Timer:
            controls_.push_back(std::make_unique<Timer>(*this, d));
            break;
        case design::Kind::Form:
            badDesign(design, QStringLiteral("control %1 is of the page kind").arg(d.name));
        }
    }

    // Focus moves in tab-index order; labels and pictures never take it.
    std::vector<std::pair<std::int16_t, QWidget*>> focusable;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const design::Kind k = controls_[i]->kind();
        if (k == design::Kind::CheckBox || k == design::Kind::CommandButton)
            focusable.emplace_back(design.controls[i].tabIndex.value_or(0), controls_[i]->widget());
    }
    // stable_sort keeps the stored order among equal tab indices, and a control with none stored
    // counts as 0; focus then starts on the first control in that order.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    if (!focusable.empty())
        focusable.front().second->setFocus();

    // Binding comes after every control exists, because each binding is resolved by looking its
    // control up by name.
    bind(bindings);
    w.onCloseRequested = [this] { runtime_.pageClosedByUser(*this); };
    w.onHidden = [this] { runtime_.pageHidden(); };
}

// Stopping the timers first unregisters them from the runtime while the page is still whole; each
// Timer's own destructor then finds nothing to stop.
Page::~Page() {
    stopTimers();
    controls_.clear(); // before the window, which owns their widgets
}

// Kind and short name must both match, so a name that belongs to a control of another kind raises
// ControlNotFound, as an unknown name does.
Control& Page::find(QAnyStringView controlName, design::Kind kind) {
    for (const auto& c : controls_)
        if (c->kind() == kind && QAnyStringView::equal(c->shortName(), controlName))
            return *c;
    raiseError(status::ControlNotFound, name(), interfaceId(), QStringLiteral("Controls"),
               QStringLiteral("no control %1 of that kind").arg(controlName.toString()));
}

void Page::bind(std::span<const Binding> bindings) {
    for (const Binding& b : bindings) {
        const QString controlName =
            QString::fromUtf8(b.control.data(), static_cast<qsizetype>(b.control.size()));
        // An empty control name binds the page itself, which takes only Load; its entry carries a
        // null control, so it matches fire called with null.
        if (controlName.isEmpty()) {
            if (b.event != Event::Load)
                raiseError(status::InvalidDesign, name(), interfaceId(), QStringLiteral("Load"),
                           QStringLiteral("a page handles only its Load"));
            bound_.push_back({nullptr, b.event, b.handler});
            continue;
        }
        Control* control = nullptr;
        // The loop does not stop at a match, so when two controls share a name the later one is
        // bound.
        for (const auto& c : controls_)
            if (c->shortName() == controlName)
                control = c.get();
        const bool fits =
            control &&
            ((b.event == Event::Click && (control->kind() == design::Kind::CommandButton ||
                                          control->kind() == design::Kind::CheckBox)) ||
             (b.event == Event::Timer && control->kind() == design::Kind::Timer));
        if (!fits)
            raiseError(
                status::InvalidDesign, name(), interfaceId(), QStringLiteral("Load"),
                QStringLiteral("handler bound to %1, which has no such event").arg(controlName));
        bound_.push_back({control, b.event, b.handler});
        // Only buttons and check boxes pass the check above for Click, so the cast to
        // QAbstractButton holds; the button is also the connection's context, so the connection
        // ends with the widget.
        if (b.event == Event::Click) {
            auto* button = static_cast<QAbstractButton*>(control->widget());
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, control] { fire(Event::Click, control); });
        }
    }
}

// Only the first binding for the event and control runs; an event with no binding does nothing.
void Page::fire(Event event, Control* control) {
    for (const Bound& b : bound_)
        if (b.event == event && b.control == control) {
            runtime_.deliver(*this, b.handler);
            return;
        }
}

void Page::startTimers() {
    for (const auto& c : controls_)
        if (c->kind() == design::Kind::Timer)
            static_cast<Timer&>(*c).start();
}

void Page::stopTimers() {
    for (const auto& c : controls_)
        if (c->kind() == design::Kind::Timer)
            static_cast<Timer&>(*c).stop();
}

Status Page::show() {
    if (const Status s = injectedStatus(name(), Member::Show); failed(s))
        return s;
    showWindow();
    return status::Ok;
}

Status Page::setVisible(bool visible) {
    // One status per call: storing True shows the page without a second check as Show.
    if (const Status s = injectedStatus(name(), Member::Visible); failed(s))
        return s;
    if (visible)
        showWindow();
    else
        window_->hide();
    return status::Ok;
}

// Once the runtime has ended, no page is shown again, whether through Show or Visible.
void Page::showWindow() {
    if (runtime_.hasEnded())
        return;
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool Page::isVisible() const {
    return window_->isVisible();
}

Status Page::setScaleMode(std::int16_t mode) {
    if (const Status s = injectedStatus(name(), Member::ScaleMode); failed(s))
        return s;
    // Any other mode is refused and the current mode is kept.
    if (mode != kTwips && mode != kPixels)
        return status::InvalidPropertyValue;
    scaleMode_ = mode;
    return status::Ok;
}

Status Page::setForeColor(design::Colour colour) {
    if (const Status s = injectedStatus(name(), Member::ForeColor); failed(s))
        return s;
    // The colour is checked here but stored as given; print resolves it again when it draws.
    if (!resolveColour(colour))
        return status::InvalidPropertyValue;
    foreColor_ = colour;
    return status::Ok;
}

Status Page::setCurrentX(float x) {
    if (const Status s = injectedStatus(name(), Member::CurrentX); failed(s))
        return s;
    currentX_ = x;
    return status::Ok;
}

Status Page::setCurrentY(float y) {
    if (const Status s = injectedStatus(name(), Member::CurrentY); failed(s))
        return s;
    currentY_ = y;
    return status::Ok;
}

// Example: in twips, a CurrentX of 150 lands at pixel 10.
float Page::toPixels(float value) const {
    return scaleMode_ == kPixels ? value : value / kTwipsPerPixel;
}

void Page::print(QStringView text) {
    // Printed text is drawn without smoothing, in the colour as stored, and leaves the
    // page's background between its letters.
    QFont font = font_;
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF metrics(font);
    {
        QPainter p(&window_->surface());
        p.setFont(font);
        p.setPen(screenColour(foreColor_));
        // CurrentY is the top of the line, so the baseline is placed one ascent below it.
        p.drawText(QPointF(toPixels(currentX_), toPixels(currentY_) + metrics.ascent()),
                   text.toString());
    }
    window_->update();
    currentX_ = 0;
    currentY_ += scaleMode_ == kPixels ? metrics.height() : metrics.height() * kTwipsPerPixel;
}

} // namespace forms
