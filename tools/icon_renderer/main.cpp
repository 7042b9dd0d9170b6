// Renders the program's icon at one pixel size into a PNG file, in true colour or reduced to
// the sixteen classic colours, for the window icon and the desktop's icon theme.
//
//   icon_renderer <icon.svg> <out.png> <size> [--sixteen-colours]

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {
// The sixteen colours of the classic VGA palette.
QList<QRgb> sixteenColours() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

int fail(const char* what, const char* arg) {
    std::fprintf(stderr, "icon_renderer: %s%s\n", what, arg);
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || args.size() > 5 ||
        (args.size() == 5 && args[4] != QLatin1String("--sixteen-colours")))
        return fail("usage: icon_renderer <icon.svg> <out.png> <size> [--sixteen-colours]", "");
    bool ok = false;
    const int size = args[3].toInt(&ok);
    if (!ok || size <= 0 || size > 1024)
        return fail("bad size: ", argv[3]);
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid())
        return fail("cannot read ", argv[1]);

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();

    if (args.size() == 5) {
        // Sixteen colours and no partial transparency: each pixel is either one of the
        // palette's colours or clear, as an old icon would be.
        QImage reduced(size, size, QImage::Format_Indexed8);
        QList<QRgb> table = sixteenColours();
        table.append(qRgba(0, 0, 0, 0));
        reduced.setColorTable(table);
        const QImage opaque = image.convertToFormat(QImage::Format_RGB32)
                                  .convertToFormat(QImage::Format_Indexed8, sixteenColours(),
                                                   Qt::ThresholdDither | Qt::AvoidDither);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                reduced.setPixel(x, y,
                                 qAlpha(image.pixel(x, y)) < 128 ? 16 : opaque.pixelIndex(x, y));
        image = reduced;
    }
    if (!image.save(args[2], "PNG"))
        return fail("cannot write ", argv[2]);
    return 0;
}
