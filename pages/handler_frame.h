#pragma once
// The frame every handler runs in. It holds a counted reference to the handler's page for
// the length of one event. A handler fetches a control into a scoped reference, makes its one
// read or store, tests the status with forms::test, which turns a failure into the runtime's
// error, and lets the reference go before its next step; when a test raises, unwinding
// releases whatever the handler holds and the error goes back to the runtime.

#include "forms/controls.h"
#include "forms/page.h"
#include "forms/runtime_error.h"
#include "pages/page_registry.h"

namespace pages {

class HandlerFrame {
public:
    explicit HandlerFrame(forms::Page& page) : page_(page) {}

    PageRegistry& registry() const { return PageRegistry::current(); }

    // Control fetch through the frame's page; no status.
    template <class T> forms::Ref<T> fetch(QAnyStringView name) const {
        return page_->control<T>(name);
    }

private:
    forms::Ref<forms::Page> page_;
};

} // namespace pages
