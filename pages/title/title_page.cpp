/*
 * Wires up the title page's handlers. Loading sets pixel scale and grey text, then prints the
 * headline six times. Start shows Form2 and hides this page. Exit ends the program through the
 * registry. Each handler opens a HandlerFrame on its page before doing anything else.
 * form1Bindings gives the event table, which also holds the two timer handlers from
 * headline_pulse.h, to whatever attaches the page.
 */
#include "pages/title/title_page.h"

#include "forms/general_value.h"
#include "pages/handler_frame.h"
#include "pages/title/headline_pulse.h"

#include <array>

namespace pages::title {

using forms::GeneralValue;
using forms::Member;

void Form_Load(forms::Page& page) {
    HandlerFrame frame(page);
    // Pixel scale is set before the loop, so the CurrentX and CurrentY values of 5 to 10 set below
    // count as pixels.
    forms::test(page.setScaleMode(forms::Page::kPixels), page, Member::ScaleMode);
    const design::Colour grey{static_cast<std::uint32_t>(forms::textToLong(u"&H808080"))};
    forms::test(page.setForeColor(grey), page, Member::ForeColor);

    // Five grey copies one pixel apart, then the white one over them: a shadow to the upper left.
    const GeneralValue startX = GeneralValue::integer(5);
    const GeneralValue startY = GeneralValue::integer(5);
    GeneralValue i;
    // countedLoop runs i from 0 to 5 in steps of 1, six passes. Passes 0 to 4 print at (5,5)
    // through (9,9) in grey. Pass 5 prints at (10,10) after switching to white.
    forms::countedLoop(
        i, GeneralValue::integer(0), GeneralValue::integer(5), GeneralValue::integer(1), [&] {
            forms::test(page.setCurrentX((i + startX).toSingle()), page, Member::CurrentX);
            forms::test(page.setCurrentY((i + startY).toSingle()), page, Member::CurrentY);
            // The text and the white colour go to the page that the registry holds as Form1, not
            // to the handler's page argument.
            forms::Page& title = frame.registry().reference(PageId::Form1);
            if (i == GeneralValue::integer(5))
                forms::test(title.setForeColor(design::Colour{0x00FFFFFF}), title,
                            Member::ForeColor);
            title.print(u"3D Text!!!");
        });
}

void Command1_Click(forms::Page& page) {
    HandlerFrame frame(page);
    frame.registry().show(PageId::Form2);
    frame.registry().hide(PageId::Form1);
}

void Command2_Click(forms::Page& page) {
    HandlerFrame frame(page);
    frame.registry().end();
}

// A static constexpr table keeps the returned span valid for the whole run. The empty control name
// binds Load to the page itself.
std::span<const forms::Binding> form1Bindings() {
    static constexpr std::array kBindings{
        forms::Binding{"", forms::Event::Load, &Form_Load},
        forms::Binding{"Command1", forms::Event::Click, &Command1_Click},
        forms::Binding{"Command2", forms::Event::Click, &Command2_Click},
        forms::Binding{"Timer1", forms::Event::Timer, &Timer1_Timer},
        forms::Binding{"Timer2", forms::Event::Timer, &Timer2_Timer},
    };
    return kBindings;
}

} // namespace pages::title
