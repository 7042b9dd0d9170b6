#pragma once
// The routing table: the one place where each question page's correct box and next page
// stand. Every wrong answer leads to the wrong-answer page, Form4. On three pages the correct
// box also reveals the page's hidden picture when ticked.

#include "pages/page_id.h"

#include <array>
#include <string_view>

namespace pages::questions {

struct Route {
    int question;
    PageId page;
    std::string_view correctBox;
    PageId next;
    bool revealsPicture;
};

inline constexpr PageId kWrongAnswerPage = PageId::Form4;

inline constexpr std::array<Route, 15> kRoutes{{
    {1, PageId::Form2, "Check2", PageId::Form3, false},
    {2, PageId::Form3, "Check3", PageId::Form5, false},
    {3, PageId::Form5, "Check4", PageId::Form6, false},
    {4, PageId::Form6, "Check2", PageId::Form7, false},
    {5, PageId::Form7, "Check1", PageId::Form8, true},
    {6, PageId::Form8, "Check4", PageId::Form9, false},
    {7, PageId::Form9, "Check3", PageId::Form10, true},
    {8, PageId::Form10, "Check1", PageId::Form11, false},
    {9, PageId::Form11, "Check2", PageId::Form12, false},
    {10, PageId::Form12, "Check4", PageId::Form13, false},
    {11, PageId::Form13, "Check3", PageId::Form14, false},
    {12, PageId::Form14, "Check4", PageId::Form15, false},
    {13, PageId::Form15, "Check3", PageId::Form16, false},
    {14, PageId::Form16, "Check4", PageId::Form17, true},
    {15, PageId::Form17, "Check2", PageId::Form18, false},
}};

// The row of a question page; pages that are not question pages have none.
constexpr const Route* routeOf(PageId page) {
    for (const Route& r : kRoutes)
        if (r.page == page)
            return &r;
    return nullptr;
}

} // namespace pages::questions
