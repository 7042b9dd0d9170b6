// The plain-Qt side of the first-frame comparison: the quiz's Form17 built by hand with Qt's
// own widgets (the same caption, size, colours, labels, answer boxes, button and fonts), shown
// and painted once. It knows nothing of the program's design reader or runtime; the one thing
// it takes from the build is the page's picture, found in the compiled design file as a
// bitmap file behind its container tag, and shown as a QImage over those stored bytes.
//
// The picture is scaled to its box once, in one smoothed painter pass straight from the
// stored rows, as the quiz does it, so that both sides do the same picture work and the
// ratio tells what the rest of the quiz's road costs over plain Qt.
//
// Usage: first_frame_plain <Form17.design> [runs [warm-up runs]]; prints the milliseconds
// of each timed run.

#include "bench/first_frame.h"

#include <QByteArray>
#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

std::uint32_t le32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    return v;
}

// The stored rows of the design's picture: a 24-bit bitmap, bottom row first.
struct StoredPicture {
    const uchar* rows = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0;
};

// The picture container is the tag 6C 74 00 00, the bitmap file's length, and the file,
// which starts with "BM"; the file's header gives where the rows start and their size.
bool findPicture(const QByteArray& design, StoredPicture& out) {
    static const char kTag[] = {'l', 't', 0, 0};
    for (qsizetype at = design.indexOf(QByteArrayView(kTag, 4)); at >= 0;
         at = design.indexOf(QByteArrayView(kTag, 4), at + 1)) {
        const qsizetype file = at + 8;
        if (file + 54 > design.size() || design[file] != 'B' || design[file + 1] != 'M')
            continue;
        const char* header = design.constData() + file;
        const qint64 fileLength = le32(header + 2), rowsAt = le32(header + 10);
        const auto width = static_cast<std::int32_t>(le32(header + 18));
        const auto height = static_cast<std::int32_t>(le32(header + 22));
        const qint64 stride = (qint64{width} * 3 + 3) / 4 * 4;
        if (width <= 0 || height <= 0 || file + fileLength > design.size() ||
            rowsAt + stride * height > fileLength)
            return false;
        out = {reinterpret_cast<const uchar*>(header + rowsAt), width, height, stride};
        return true;
    }
    return false;
}

QFont boldSans(int pixels) {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// Form17 by hand, in pixels (its twips over 15), its controls in stored order.
std::shared_ptr<QWidget> buildPage(const StoredPicture& stored) {
    auto page = std::make_shared<QWidget>();
    page->setWindowTitle(QStringLiteral("Вопрос№15"));
    page->setFixedSize(398, 416);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0x40, 0x00));
    page->setPalette(palette);

    auto* ok = new QPushButton(QStringLiteral("ОК"), page.get());
    ok->setGeometry(360, 384, 41, 33);
    ok->setFont(boldSans(18));

    QCheckBox* first = nullptr;
    const char16_t* answers[] = {u"Москва", u"Баку", u"Рим", u"Париж"};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(QString::fromUtf16(answers[i]), page.get());
        box->setGeometry(8, 288 - 72 * i, 105, 41);
        box->setFont(boldSans(18));
        box->setBackgroundRole(QPalette::Button);
        box->setAutoFillBackground(true);
        first = box;
    }

    const QSize box(273, 257);
    const QImage rows(stored.rows, stored.width, stored.height, stored.stride,
                      QImage::Format_BGR888);
    QImage scaled(box, QImage::Format_RGB32);
    {
        QPainter p(&scaled);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(0, box.height()); // the bottom row is stored first
        p.scale(1, -1);
        p.drawImage(QRect(QPoint(0, 0), box), rows);
    }
    auto* picture = new QLabel(page.get());
    picture->setGeometry(QRect(QPoint(120, 72), box));
    picture->setPixmap(QPixmap::fromImage(scaled));

    auto* question = new QLabel(QStringLiteral("Столица Италии."), page.get());
    question->setGeometry(8, 8, 377, 33);
    question->setFont(boldSans(24));
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    question->setWordWrap(true);
    question->setBackgroundRole(QPalette::Button);
    question->setAutoFillBackground(true);

    first->setFocus();
    return page;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame_plain <Form17.design> [runs [warm-up runs]]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "first_frame_plain: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray design = file.readAll();
    StoredPicture stored;
    if (!findPicture(design, stored)) {
        std::fprintf(stderr, "first_frame_plain: no 24-bit picture found in %s\n", argv[1]);
        return 1;
    }
    return bench::printFirstFrameTimes(argc - 1, argv + 1, [&stored] {
        std::shared_ptr<QWidget> page = buildPage(stored);
        QWidget* window = page.get();
        return bench::MadeWindow{page, window, [window] { window->show(); }};
    });
}
