// The self-test: starts at the title page and runs until a page's Exit ends it.
#include "forms/page.h"
#include "forms/runtime.h"
#include "pages/page_registry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    forms::Runtime runtime;
    pages::PageRegistry registry(runtime);
    return runtime.run([&]() -> forms::Page& { return registry.reference(pages::PageId::Form1); });
}
