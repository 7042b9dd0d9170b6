#pragma once
// The question page: one OK handler for all fifteen pages, driven by the page's row of the
// routing table, and the picture reveal of the three pages that have one.

#include "forms/events.h"
#include "forms/page.h"
#include "pages/questions/routing.h"

#include <span>

namespace pages::questions {

// OK: reads the row's correct box and no other; Value 1 shows the next page, anything else
// the wrong-answer page; then the page hides itself.
void answerCheck(forms::Page& page, const Route& route);
// The correct box was clicked: if it is now ticked, the page's picture shows. Unticking never
// hides it.
void revealPicture(forms::Page& page, const Route& route);

template <PageId P> void Command1_Click(forms::Page& page) {
    answerCheck(page, *routeOf(P));
}
template <PageId P> void CorrectBox_Click(forms::Page& page) {
    revealPicture(page, *routeOf(P));
}

// The bindings of a question page; none for any other page.
std::span<const forms::Binding> questionBindings(PageId page);

} // namespace pages::questions
