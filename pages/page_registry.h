#pragma once
// The one instance of each of the eighteen pages. A page is made from its design the first
// time anything refers to it and stays in its cell until the program ends; no cell is ever
// cleared, so a second instance of a page never exists. Handlers show and hide pages, their
// own included, only through the operations here.

#include "design/design.h"
#include "forms/events.h"
#include "forms/object.h"
#include "pages/page_id.h"

#include <QByteArray>
#include <array>
#include <functional>
#include <span>

namespace forms {
class Page;
class Runtime;
} // namespace forms

namespace pages {

class PageRegistry {
public:
    // A page's design with the bytes its pictures are viewed in (empty for a design made in
    // code). The registry holds both only while it builds the page.
    struct UnpackedDesign {
        QByteArray bytes;
        design::PageDesign design;
    };
    // Where a page class's design and handler bindings come from. The program's own are the
    // designs built into it and the handlers of pages/*; tests may give their own.
    struct PageClass {
        std::function<UnpackedDesign(PageId)> design;
        std::function<std::span<const forms::Binding>(PageId)> bindings;
    };
    static PageClass builtInClasses();

    explicit PageRegistry(forms::Runtime& runtime, PageClass classes = builtInClasses());
    ~PageRegistry();
    PageRegistry(const PageRegistry&) = delete;
    PageRegistry& operator=(const PageRegistry&) = delete;

    static PageRegistry& current();

    // The instance in the page's cell, made first if the cell is empty.
    forms::Page& reference(PageId id);
    // Reference, then Show (modeless, no owner page); a failed status raises.
    void show(PageId id);
    // Reference, then Visible = False; the page keeps its cell and state. A failed status raises.
    void hide(PageId id);
    // The runtime's program end.
    void end();

    // The cell's page, or nothing while the cell is empty. For tests and the start-up path.
    forms::Page* existing(PageId id) const;

private:
    forms::Page& build(PageId id);

    forms::Runtime& runtime_;
    PageClass classes_;
    std::array<forms::Ref<forms::Page>, kPageCount> cells_;
};

} // namespace pages
