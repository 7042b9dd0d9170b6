/*
 * Handlers for the two outcome pages, and the tables that bind them to controls by name. Each
 * handler holds its page through a HandlerFrame for the event and acts only through the registry.
 */
#include "pages/outcome/outcome_pages.h"

#include "pages/handler_frame.h"

#include <array>

namespace pages::outcome {

void form4::Command1_Click(forms::Page& page) {
    HandlerFrame frame(page);
    frame.registry().end();
}

void form4::Command2_Click(forms::Page& page) {
    HandlerFrame frame(page);
    // Hiding first means Form4 is already hidden when Form1 shows. Hide only sets Visible to
    // False, so Form4 keeps its cell and state for the next wrong answer.
    frame.registry().hide(PageId::Form4);
    frame.registry().show(PageId::Form1);
}

void form18::Command1_Click(forms::Page& page) {
    HandlerFrame frame(page);
    frame.registry().show(PageId::Form1);
}

void form18::Command2_Click(forms::Page& page) {
    HandlerFrame frame(page);
    frame.registry().end();
}

std::span<const forms::Binding> form4Bindings() {
    // The array is static, so the span returned still refers to live entries after the function
    // returns.
    static constexpr std::array kBindings{
        forms::Binding{"Command1", forms::Event::Click, &form4::Command1_Click},
        forms::Binding{"Command2", forms::Event::Click, &form4::Command2_Click},
    };
    return kBindings;
}

std::span<const forms::Binding> form18Bindings() {
    static constexpr std::array kBindings{
        forms::Binding{"Command1", forms::Event::Click, &form18::Command1_Click},
        forms::Binding{"Command2", forms::Event::Click, &form18::Command2_Click},
    };
    return kBindings;
}

} // namespace pages::outcome
