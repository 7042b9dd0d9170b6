// Feeds arbitrary bytes to the design reader. Whatever it accepts must write back to the
// very same bytes; whatever it rejects must be rejected without a crash or a stray read.
// Every accepted design is then built into a page by the forms runtime, offscreen, so that
// extreme rectangles, sizes, fonts, colours and intervals reach page building: a design the
// runtime cannot build must be refused with the runtime's error. Pages of a sane size are
// also shown and drawn once; larger ones are built but not shown, as their window buffers
// would only slow the run down.

#include "design/design_reader.h"
#include "design/design_writer.h"
#include "forms/page.h"
#include "forms/runtime.h"
#include "forms/widgets.h"

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Pages up to this many pixels a side are shown and drawn; the quiz's own are about 400.
constexpr int kLargestShownSide = 1024;

// Qt's warnings about odd geometry would flood the run; only fatal messages matter here.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

void buildPage(const design::PageDesign& design) {
    forms::Runtime runtime;
    try {
        forms::Page& page = runtime.createPage(design, {});
        runtime.load(page);
        const QSize size = page.window()->size();
        if (size.width() <= kLargestShownSide && size.height() <= kLargestShownSide) {
            if (forms::failed(page.show()))
                std::abort(); // Show of a built page has nothing to fail on
            QCoreApplication::processEvents();
            (void)page.window()->grab();
        }
    } catch (const forms::RuntimeError&) {
        // A design the runtime cannot build is refused with its error; that is the sound end.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    // One application for the whole run, made from a fixed command line so that Qt does not
    // read the fuzzer's own options.
    static int argc = 1;
    static char name[] = "design_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv); // kept until the process ends
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = design::readDesign({data, size}, QStringLiteral("fuzz"));
    const auto* design = std::get_if<design::PageDesign>(&read);
    if (design == nullptr)
        return 0;
    const auto written = design::writeDesign(*design);
    const auto* bytes = std::get_if<QByteArray>(&written);
    if (bytes == nullptr || static_cast<std::size_t>(bytes->size()) != size ||
        std::memcmp(bytes->constData(), data, size) != 0)
        std::abort(); // an accepted design that does not write back unchanged
    buildPage(*design);
    return 0;
}
