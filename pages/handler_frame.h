#pragma once
// The frame every handler runs in. It holds a counted reference to the handler's page for
// the length of one event and gives the status test that turns a failed call into the
// runtime's error. A handler fetches a control into a scoped reference, makes its one read
// or store, tests it, and lets the reference go before its next step; when a test raises,
// unwinding releases whatever the handler holds and the error goes back to the runtime.

#include "forms/controls.h"
#include "forms/page.h"
#include "forms/runtime_error.h"
#include "pages/page_registry.h"

namespace pages {

class HandlerFrame {
public:
    explicit HandlerFrame(forms::Page& page) : page_(page) {}

    forms::Page& page() const { return *page_; }
    PageRegistry& registry() const { return PageRegistry::current(); }

    // Control fetch through the frame's page; no status.
    template <class T> forms::Ref<T> fetch(QAnyStringView name) const {
        return page_->control<T>(name);
    }

    // The status test after a property store or read: a negative status raises.
    static void test(forms::Status status, const forms::Object& object, forms::Member member) {
        forms::test(status, object, member);
    }

private:
    forms::Ref<forms::Page> page_;
};

} // namespace pages
