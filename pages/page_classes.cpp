/*
 * Maps each page id to the binding table of the folder that holds that page's handlers.
 */
#include "pages/page_classes.h"

#include "pages/outcome/outcome_pages.h"
#include "pages/questions/question_page.h"
#include "pages/title/title_page.h"

namespace pages {

std::span<const forms::Binding> bindingsOf(PageId id) {
    switch (id) {
    case PageId::Form1:
        return title::form1Bindings();
    case PageId::Form4:
        return outcome::form4Bindings();
    case PageId::Form18:
        return outcome::form18Bindings();
    // Every other id goes to the question table, which returns an empty span for an id with no
    // route.
    default:
        return questions::questionBindings(id);
    }
}

} // namespace pages
