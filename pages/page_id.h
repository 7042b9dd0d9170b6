/*
 * Page ids numbered 1 to 18, a list of them all, and conversions to a number and to a design name.
 */
#pragma once
// The eighteen page classes, named as the handlers refer to them.

#include <QString>
#include <array>
#include <cstdint>

namespace pages {

enum class PageId : std::uint8_t {
    Form1 = 1,
    Form2,
    Form3,
    Form4,
    Form5,
    Form6,
    Form7,
    Form8,
    Form9,
    Form10,
    Form11,
    Form12,
    Form13,
    Form14,
    Form15,
    Form16,
    Form17,
    Form18,
};

// Must match the number of enumerators, because the registry sizes its cells from it and indexes
// them by number minus one.
inline constexpr int kPageCount = 18;

inline constexpr std::array<PageId, kPageCount> kAllPages{
    PageId::Form1,  PageId::Form2,  PageId::Form3,  PageId::Form4,  PageId::Form5,  PageId::Form6,
    PageId::Form7,  PageId::Form8,  PageId::Form9,  PageId::Form10, PageId::Form11, PageId::Form12,
    PageId::Form13, PageId::Form14, PageId::Form15, PageId::Form16, PageId::Form17, PageId::Form18,
};

inline int pageNumber(PageId id) {
    return static_cast<int>(id);
}
inline QString pageName(PageId id) {
    // Form7 gives "Form7". The registry checks this against the name stored inside the page's
    // design.
    return QStringLiteral("Form%1").arg(pageNumber(id));
}

} // namespace pages
