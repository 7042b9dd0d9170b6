/*
 * Shared OK and picture-reveal handlers for the question pages, plus binding tables built at
 * compile time from the routing table. Both handlers read the Value of the row's correct box
 * through a scoped reference that is released before any page is shown or hidden. bindingTable
 * gathers one function per route, in table order, so questionBindings can find the page's row and
 * call the entry at that index.
 */
#include "pages/questions/question_page.h"

#include "pages/handler_frame.h"

#include <utility>

namespace pages::questions {

void answerCheck(forms::Page& page, const Route& route) {
    HandlerFrame frame(page);
    std::int16_t value = 0;
    {
        const auto box = frame.fetch<forms::CheckBox>(route.correctBox);
        forms::test(box->value(value), *box, forms::Member::Value);
    }
    // The next page is shown before this one hides. For example, on Form2 with Check2 ticked,
    // Form3 shows, then Form2 hides; if the show raises, Form2 stays visible.
    frame.registry().show(value == 1 ? route.next : kWrongAnswerPage);
    frame.registry().hide(route.page);
}

void revealPicture(forms::Page& page, const Route& route) {
    HandlerFrame frame(page);
    std::int16_t value = 0;
    {
        const auto box = frame.fetch<forms::CheckBox>(route.correctBox);
        forms::test(box->value(value), *box, forms::Member::Value);
    }
    // Unticked leaves the picture as it is.
    if (value != 1)
        return;
    const auto picture = frame.fetch<forms::Image>(u"Image1");
    forms::test(picture->setVisible(true), *picture, forms::Member::Visible);
}

namespace {
template <PageId P> std::span<const forms::Binding> bindingsFor() {
    constexpr const Route& route = *routeOf(P);
    if constexpr (route.revealsPicture) {
        static constexpr std::array kBindings{
            forms::Binding{"Command1", forms::Event::Click, &Command1_Click<P>},
            forms::Binding{route.correctBox, forms::Event::Click, &CorrectBox_Click<P>},
        };
        return kBindings;
    } else {
        static constexpr std::array kBindings{
            forms::Binding{"Command1", forms::Event::Click, &Command1_Click<P>},
        };
        return kBindings;
    }
}

template <std::size_t... I> constexpr auto bindingTable(std::index_sequence<I...>) {
    return std::array{&bindingsFor<kRoutes[I].page>...};
}
} // namespace

std::span<const forms::Binding> questionBindings(PageId page) {
    static constexpr auto kTable = bindingTable(std::make_index_sequence<kRoutes.size()>{});
    for (std::size_t i = 0; i < kRoutes.size(); ++i)
        if (kRoutes[i].page == page)
            return kTable[i]();
    // Not a question page, so an empty span: the page binds no handlers here.
    return {};
}

} // namespace pages::questions
