// The quiz's side of the first-frame comparison: the largest page whose picture shows from
// the start (Form17), made through the page registry and shown, from its design bytes to its
// first frame. The bytes are unpacked before the clock starts, as the plain side holds its
// bitmap before its clock starts; reading them into a design, building the page and running
// its load, showing it and painting it are timed. quiz_bench times the unpacking on its own.
// Usage: first_frame_quiz [runs [warm-up runs]]; prints the milliseconds of each timed run.

#include "bench/design_bytes.h"
#include "bench/first_frame.h"
#include "design/design_reader.h"
#include "forms/page.h"
#include "forms/runtime.h"
#include "forms/widgets.h"
#include "pages/page_classes.h"
#include "pages/page_id.h"
#include "pages/page_registry.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <variant>
#include <vector>

namespace {

constexpr pages::PageId kPage = pages::PageId::Form17;

// One run's program: a runtime and a registry whose one page class reads the design bytes
// held here. Errors end the benchmark.
struct Program {
    explicit Program(const std::vector<std::uint8_t>& bytes)
        : registry(runtime, pages::PageRegistry::PageClass{
                                [&bytes](pages::PageId id) {
                                    const QString name = pages::pageName(id);
                                    auto result = design::readDesign(bytes, name);
                                    if (const auto* e = std::get_if<design::DesignError>(&result))
                                        fail(e->toString());
                                    // The bytes are held here, not in the unpacked design.
                                    return pages::PageRegistry::UnpackedDesign{
                                        {}, std::get<design::PageDesign>(std::move(result))};
                                },
                                &pages::bindingsOf}) {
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
    const std::vector<std::uint8_t> bytes = bench::storedDesignBytes(pages::pageName(kPage));
    if (bytes.empty()) {
        std::fprintf(stderr, "first_frame_quiz: the program holds no design of %s\n",
                     qPrintable(pages::pageName(kPage)));
        return 1;
    }
    try {
        return bench::printFirstFrameTimes(argc, argv, [&bytes] {
            auto program = std::make_shared<Program>(bytes);
            forms::Page& page = program->registry.reference(kPage);
            return bench::MadeWindow{program, page.window(),
                                     [p = program.get()] { p->registry.show(kPage); }};
        });
    } catch (const forms::RuntimeError& e) {
        Program::fail(e.describe());
    }
}
