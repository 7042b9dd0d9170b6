// The design compiler, run by the build.
//   design_compiler [--pictures DIR] -o DESIGN SOURCE.json
//       compiles one page source and its pictures into a stored design;
//   design_compiler --list [-o FILE] DESIGN...
//       lists the designs given, with their totals, on standard output and in FILE.

#include "design/design_writer.h"
#include "tools/design_compiler/design_listing.h"
#include "tools/design_compiler/page_source.h"
#include "tools/design_compiler/picture_render.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

// Prints the message to standard error after the tool's name and gives exit status 1, so callers
// can write return failWith(...).
int failWith(const QString& message) {
    std::fprintf(stderr, "design_compiler: %s\n", qPrintable(message));
    return 1;
}

// The error text holds the path and QFile's reason, so the caller can print it as it is.
std::variant<QByteArray, QString> readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return file.readAll();
}

QString writeWhole(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier file at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return QString();
}

// Reads the JSON page source, renders each requested picture from its SVG in the pictures folder
// at the requested size, attaches the bitmaps to their controls and writes the design. The first
// failure ends the run with status 1, before the output file is touched.
int compile(const QString& sourcePath, const QString& picturesDir, const QString& outputPath) {
    const auto json = readWhole(sourcePath);
    if (const auto* error = std::get_if<QString>(&json))
        return failWith(*error);
    auto read = tools::readPageSource(std::get<QByteArray>(json), sourcePath);
    if (const auto* error = std::get_if<QString>(&read))
        return failWith(*error);
    auto& source = std::get<tools::PageSource>(read);

    // The rendered bitmaps stay here while the design views them.
    std::vector<QByteArray> bitmaps;
    // Room for every request is reserved up front, so the vector is not regrown while earlier
    // pictures already point into its elements.
    bitmaps.reserve(source.pictures.size());
    for (const auto& request : source.pictures) {
        auto rendered = tools::renderPicture(QDir(picturesDir).filePath(request.svg), request.width,
                                             request.height);
        if (const auto* error = std::get_if<QString>(&rendered))
            return failWith(QStringLiteral("%1: %2").arg(sourcePath, *error));
        bitmaps.push_back(std::get<QByteArray>(std::move(rendered)));
        const QByteArray& file = bitmaps.back();
        // request.control is the control's index in source.design.controls, recorded by the source
        // reader when it read that control's picture entry.
        auto& control = source.design.controls[request.control];
        control.picture = design::Picture{{reinterpret_cast<const std::uint8_t*>(file.constData()),
                                           static_cast<std::size_t>(file.size())},
                                          request.width,
                                          request.height};
    }

    // writeDesign can still refuse the design. Its message is prefixed with the source path, and
    // only a design it accepts is written out.
    const auto written = design::writeDesign(source.design);
    if (const auto* error = std::get_if<QString>(&written))
        return failWith(QStringLiteral("%1: %2").arg(sourcePath, *error));
    const QString error = writeWhole(outputPath, std::get<QByteArray>(written));
    return error.isEmpty() ? 0 : failWith(error);
}

// Reads and checks each design in the order given and stops at the first one that cannot be read
// or is invalid, so no partial table is ever printed.
int list(const QStringList& designs, const QString& outputPath) {
    std::vector<tools::ListingRow> rows;
    for (const QString& path : designs) {
        const auto bytes = readWhole(path);
        if (const auto* error = std::get_if<QString>(&bytes))
            return failWith(*error);
        const QByteArray& b = std::get<QByteArray>(bytes);
        auto row = tools::listDesign({reinterpret_cast<const std::uint8_t*>(b.constData()),
                                      static_cast<std::size_t>(b.size())},
                                     path);
        if (const auto* error = std::get_if<QString>(&row))
            return failWith(*error);
        rows.push_back(std::get<tools::ListingRow>(row));
    }
    const QString listing = tools::formatListing(std::move(rows));
    // The table always goes to standard output; with -o it is also written to that file as UTF-8.
    std::fputs(qPrintable(listing), stdout);
    if (outputPath.isEmpty())
        return 0;
    const QString error = writeWhole(outputPath, listing.toUtf8());
    return error.isEmpty() ? 0 : failWith(error);
}

} // namespace

int main(int argc, char** argv) {
    // Rendering text in pictures needs fonts, so a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before the parser's process() call, and picture rendering
    // needs its font support.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Compiles page sources into page designs."));
    parser.addHelpOption();
    const QCommandLineOption listOption(QStringLiteral("list"),
                                        QStringLiteral("List the designs given."));
    // Without --pictures, picture paths are taken relative to the current directory.
    const QCommandLineOption picturesOption(QStringLiteral("pictures"),
                                            QStringLiteral("Folder of the pictures."),
                                            QStringLiteral("dir"), QStringLiteral("."));
    const QCommandLineOption outputOption(
        QStringList{QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("File to write."), QStringLiteral("file"));
    parser.addOptions({listOption, picturesOption, outputOption});
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("A page source, or designs to list."));
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    // --list wins over compiling: with it, every positional argument is a design and -o is
    // optional.
    if (parser.isSet(listOption))
        return list(files, parser.value(outputOption));
    // Compiling needs exactly one source and an output path; anything else is a usage error with
    // status 1.
    if (files.size() != 1 || !parser.isSet(outputOption))
        return failWith(QStringLiteral("give one page source and -o DESIGN, or --list DESIGN..."));
    return compile(files.front(), parser.value(picturesOption), parser.value(outputOption));
}
