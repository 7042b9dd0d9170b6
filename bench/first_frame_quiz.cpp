// The quiz's side of the first-frame comparison: the largest page whose picture shows from
// the start (Form17), made through the page registry and shown, as the program makes it:
// unpacking its stored design, reading it, building the page and running its load, showing
// it and painting it are all timed.
// Usage: first_frame_quiz [runs [warm-up runs]]; prints the milliseconds of each timed run.

#include "bench/first_frame.h"
#include "forms/page.h"
#include "forms/runtime.h"
#include "forms/widgets.h"
#include "pages/page_id.h"
#include "pages/page_registry.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr pages::PageId kPage = pages::PageId::Form17;

// One run's program: a runtime and the registry of the program's own pages. Errors end the
// benchmark.
struct Program {
    Program() : registry(runtime) {
        runtime.setReporter([](const forms::RuntimeError& e) { fail(e.describe()); });
        runtime.setEndHook([] {});
    }

    [[noreturn]] static void fail(const QString& why) {
        std::fprintf(stderr, "first_frame_quiz: %s\n", qPrintable(why));
        std::exit(1);
    }

    forms::Runtime runtime;
    pages::PageRegistry registry;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    try {
        return bench::printFirstFrameTimes(argc, argv, [] {
            auto program = std::make_shared<Program>();
            forms::Page& page = program->registry.reference(kPage);
            return bench::MadeWindow{program, page.window(),
                                     [p = program.get()] { p->registry.show(kPage); }};
        });
    } catch (const forms::RuntimeError& e) {
        Program::fail(e.describe());
    }
}
