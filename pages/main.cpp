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
    // The large blocks this program allocates are a page's unpacked design, freed as soon as
    // the page is built, and its pictures scaled to their boxes. By default the allocator
    // raises this threshold after the first large block is freed and keeps the later ones in
    // its heap, where freed memory stays resident; a fixed threshold maps each one on its own,
    // so each unpacked design goes back to the system when freed. (The window buffers of
    // hidden pages do not pass through here: under X11 they are shared memory.)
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
