/*
 * Two title-page timers pulse a label's red component up and down. Each tick adds 10 to a counter
 * kept in the page's state, wraps it to 0 once it passes 510, and sets red to the counter's
 * distance from 256.
 */
#include "pages/title/headline_pulse.h"

#include "pages/handler_frame.h"

namespace pages::title {

namespace {
using forms::GeneralValue;

// Points at one of the page state's counters, and names the label and the fixed green and blue it
// gets.
struct Pulse {
    PulseCounter TitlePageState::*counter;
    const char16_t* label;
    int green;
    int blue;
};

constexpr Pulse kLabel1Pulse{&TitlePageState::timer1, u"Label1", 0, 0};
constexpr Pulse kLabel2Pulse{&TitlePageState::timer2, u"Label2", 4, 5};

void tick(forms::Page& page, const Pulse& pulse) {
    HandlerFrame frame(page);
    PulseCounter& n = page.state<TitlePageState>().*pulse.counter;
    n = n + GeneralValue::integer(10);
    if (n > GeneralValue::integer(510))
        n = GeneralValue::integer(0);
    const forms::Ref<forms::Label> label = frame.fetch<forms::Label>(pulse.label);
    // For example, n = 100 gives red 156, n = 260 gives 4, and n = 510 gives 254. The tick after
    // 510 reaches 520 and wraps to 0.
    const GeneralValue red = forms::abs(n - GeneralValue::integer(256));
    const design::Colour colour =
        design::colourFromComponents(red.toInt16(), pulse.green, pulse.blue);
    forms::test(label->setBackColor(colour), *label, forms::Member::BackColor);
}
} // namespace

void Timer1_Timer(forms::Page& page) {
    tick(page, kLabel1Pulse);
}
void Timer2_Timer(forms::Page& page) {
    tick(page, kLabel2Pulse);
}

} // namespace pages::title
