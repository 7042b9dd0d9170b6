#pragma once
// Events a page's handlers are bound to. A binding names the control (none for the page
// itself), the event and the handler; pages list their bindings in a table of their own.

#include <string_view>

namespace forms {

class Page;

enum class Event : unsigned char { Load, Click, Timer };

// Every handler is entered with its page and hands failures back as the runtime's error.
using Handler = void (*)(Page& page);

struct Binding {
    std::string_view control; // empty for the page itself
    Event event;
    Handler handler;
};

} // namespace forms
