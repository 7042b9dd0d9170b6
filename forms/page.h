#pragma once
// A page: one top-level window built from its design, holding its controls in stored order.
// The window is the page's client area at its stored size; controls keep their stored
// rectangles and are clipped by it. Handlers reach controls by name and change the page
// only through the members below, each of which returns a status.

#include "design/colour.h"
#include "design/design.h"
#include "forms/controls.h"
#include "forms/events.h"
#include "forms/object.h"
#include "forms/runtime_error.h"
#include "forms/status.h"

#include <QAnyStringView>
#include <QFont>
#include <memory>
#include <span>
#include <vector>

namespace forms {

class PageWindow;
class Runtime;

// State that a page's handlers keep from one event to the next; it lives with the page.
struct PageState {
    virtual ~PageState() = default;
};

class Page : public Object {
public:
    // Scale modes for CurrentX and CurrentY.
    static constexpr std::int16_t kTwips = 1;
    static constexpr std::int16_t kPixels = 3;

    Page(Runtime& runtime, const design::PageDesign& design, std::span<const Binding> bindings);
    ~Page() override;

    // Control fetch: the named control of kind T. There is no status; a missing control is the
    // runtime's own error, raised here.
    template <class T> Ref<T> control(QAnyStringView controlName) {
        Control& c = find(controlName, T::kKind);
        return Ref<T>(static_cast<T&>(c));
    }
    std::span<const std::unique_ptr<Control>> controls() const { return controls_; }

    Status show();
    Status setVisible(bool visible);
    bool isVisible() const;

    Status setScaleMode(std::int16_t mode);
    Status setForeColor(design::Colour colour);
    Status setCurrentX(float x);
    Status setCurrentY(float y);
    std::int16_t scaleMode() const { return scaleMode_; }
    design::Colour foreColor() const { return foreColor_; }
    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }

    // Draws the text at CurrentX, CurrentY in ForeColor and the page's font, then moves to
    // the start of the next line.
    void print(QStringView text);

    // The font of the page, which controls that store none show as well.
    const QFont& font() const { return font_; }
    PageWindow* window() const { return window_.get(); }
    Runtime& runtime() const { return runtime_; }

    // Handler state of the page, made on first use.
    template <class S> S& state() {
        if (!state_)
            state_ = std::make_unique<S>();
        return static_cast<S&>(*state_);
    }

    // Delivery of one event to its bound handler, if any.
    void fire(Event event, Control* control = nullptr);

    // Starts the page's timers; the runtime does this once the page is in place.
    void startTimers();
    void stopTimers();

private:
    Control& find(QAnyStringView controlName, design::Kind kind);
    void showWindow();
    void bind(std::span<const Binding> bindings);
    float toPixels(float value) const;

    Runtime& runtime_;
    std::unique_ptr<PageWindow> window_;
    std::vector<std::unique_ptr<Control>> controls_;
    struct Bound {
        const Control* control;
        Event event;
        Handler handler;
    };
    std::vector<Bound> bound_;
    QFont font_;
    std::unique_ptr<PageState> state_;

    std::int16_t scaleMode_ = kTwips;
    design::Colour foreColor_ = design::Colour::system(design::SystemColour::ButtonText);
    float currentX_ = 0;
    float currentY_ = 0;
};

} // namespace forms
