/*
 * Renders an SVG into a bottom-up, three-bytes-per-pixel bitmap file and rejects any SVG whose own
 * size differs from the requested one. The header and row stride come from the design's bitmap
 * helpers.
 */
#include "tools/design_compiler/picture_render.h"

#include "design/bitmap_file.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace tools {

std::variant<QByteArray, QString> renderPicture(const QString& svgPath, int width, int height) {
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return QStringLiteral("%1: not a picture the renderer can read").arg(svgPath);
    // The SVG's declared size must match exactly, so a picture is never scaled: a 64 x 32 drawing
    // asked for at 64 x 16 is an error.
    const QSize drawn = renderer.defaultSize();
    if (drawn != QSize(width, height))
        return QStringLiteral("%1: drawn %2 x %3, but the page wants %4 x %5 pixels")
            .arg(svgPath)
            .arg(drawn.width())
            .arg(drawn.height())
            .arg(width)
            .arg(height);

    // Pictures fill their canvas; white behind them only shows where one leaves a gap.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();

    QByteArray file = design::bitmapFileHeader(width, height);
    const auto stride = static_cast<qsizetype>(design::bitmapRowStride(width));
    file.reserve(file.size() + stride * height);
    QByteArray row(stride, '\0'); // the padding stays zero
    // Rows are written last to first, so the file holds the image's bottom row first.
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // Only each pixel's colour bytes are copied, in blue, green, red order.
            row[3 * x] = static_cast<char>(qBlue(line[x]));
            row[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            row[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
        file.append(row);
    }
    return file;
}

} // namespace tools
