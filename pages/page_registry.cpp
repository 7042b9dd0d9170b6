/*
 * Builds each page from its design and bindings the first time it is needed, and keeps it in a
 * counted-reference cell. The one live registry is reached through a file-scope pointer that the
 * constructor sets and the destructor clears. reference builds and stores the page, then runs its
 * Load. show and hide go through reference and pass the status to forms::test. A design that is
 * missing, unreadable or named for another page raises the runtime's error against Load.
 */
#include "pages/page_registry.h"

#include "design/design_catalog.h"
#include "design/design_reader.h"
#include "forms/page.h"
#include "forms/runtime.h"
#include "pages/handler_frame.h"
#include "pages/page_classes.h"

#include <cassert>

namespace pages {

namespace {
PageRegistry* g_current = nullptr;

// Form1 maps to cell 0 and Form18 to cell 17.
std::size_t cellOf(PageId id) {
    return static_cast<std::size_t>(pageNumber(id) - 1);
}

// A design that cannot be had is the runtime's error on the page's creation.
[[noreturn]] void noDesign(PageId id, forms::Status status, const QString& what) {
    forms::raiseError(status, pageName(id), design::Guid{}, QStringLiteral("Load"), what);
}

PageRegistry::UnpackedDesign builtInDesign(PageId id) {
    const QString name = pageName(id);
    PageRegistry::UnpackedDesign unpacked{design::storedDesign(name), {}};
    // No stored bytes for this name raises PageNotFound.
    if (unpacked.bytes.isEmpty())
        noDesign(id, forms::status::PageNotFound,
                 QStringLiteral("the program holds no readable design of this page"));
    auto result = design::readDesign(design::designBytes(unpacked.bytes), name);
    if (auto* error = std::get_if<design::DesignError>(&result))
        noDesign(id, forms::status::InvalidDesign, error->toString());
    // Only the PageDesign alternative can remain here, because the error case has already raised.
    unpacked.design = std::get<design::PageDesign>(std::move(result));
    return unpacked;
}
} // namespace

PageRegistry::PageClass PageRegistry::builtInClasses() {
    return {&builtInDesign, &bindingsOf};
}

PageRegistry::PageRegistry(forms::Runtime& runtime, PageClass classes)
    : runtime_(runtime), classes_(std::move(classes)) {
    // current() and every handler reach the registry through this one pointer, so a second live
    // registry would silently replace the first.
    assert(!g_current && "one page registry at a time");
    g_current = this;
}

PageRegistry::~PageRegistry() {
    g_current = nullptr;
}

PageRegistry& PageRegistry::current() {
    assert(g_current && "no page registry");
    return *g_current;
}

// A page is built once, so its design is not kept: the design and its bytes go when this
// returns, before the page's Load runs. The page keeps nothing that views them.
forms::Page& PageRegistry::build(PageId id) {
    const UnpackedDesign unpacked = classes_.design(id);
    const design::PageDesign& design = unpacked.design;
    // A stored design filed under the wrong name is rejected rather than built as the requested
    // page.
    if (design.name != pageName(id))
        noDesign(id, forms::status::InvalidDesign,
                 QStringLiteral("the design found is that of %1").arg(design.name));
    return runtime_.createPage(design, classes_.bindings(id));
}

forms::Page& PageRegistry::reference(PageId id) {
    forms::Ref<forms::Page>& cell = cells_[cellOf(id)];
    if (!cell) {
        forms::Page& page = build(id);
        // The cell is filled before Load runs. A Load handler that refers to this same page
        // therefore gets this instance instead of building a second one.
        cell = forms::Ref<forms::Page>(page);
        runtime_.load(page);
    }
    return *cell;
}

forms::Page* PageRegistry::existing(PageId id) const {
    return cells_[cellOf(id)].get();
}

void PageRegistry::show(PageId id) {
    forms::Page& page = reference(id);
    forms::test(page.show(), page, forms::Member::Show);
}

void PageRegistry::hide(PageId id) {
    forms::Page& page = reference(id);
    forms::test(page.setVisible(false), page, forms::Member::Visible);
}

void PageRegistry::end() {
    runtime_.endProgram();
}

} // namespace pages
