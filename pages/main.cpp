// The self-test: starts at the title page and runs until a page's Exit ends it.
#include "forms/application.h"
#include "forms/page.h"
#include "forms/runtime.h"
#include "pages/page_registry.h"

#include <QApplication>
#include <QIcon>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The large buffers of this program are short-lived (a page's unpacked design while the
    // page is built, the window buffers of pages that are hidden again), so each should go
    // back to the system when freed. By default the allocator raises this threshold after
    // the first such buffer is freed and keeps the later ones in its heap, where freed pages
    // stay resident; a fixed threshold maps each one on its own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The quiz reads no command line: Qt is given the program's name and nothing else.
    const std::unique_ptr<QApplication> app = forms::startApplication(argc > 0 ? argv[0] : "quiz");
    if (!app)
        return 1;
    QIcon icon;
    for (const char* file :
         {":/icon/quiz-32.png", ":/icon/quiz-16.png", ":/icon/quiz-32-16colours.png"})
        icon.addFile(QString::fromLatin1(file));
    QApplication::setWindowIcon(icon); // every page's window
    QApplication::setDesktopFileName(QStringLiteral("quiz"));

    forms::Runtime runtime;
    pages::PageRegistry registry(runtime);
    return runtime.run([&]() -> forms::Page& { return registry.reference(pages::PageId::Form1); });
}
