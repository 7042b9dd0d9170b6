/*
 * Builds the sample page design that the design tests write and then corrupt, and gives them
 * helpers to find and patch places in the written bytes. SampleDesign fills its picture bytes
 * first and then a PageDesign whose Image1 control views those bytes, so the sample must outlive
 * the design. write() hands the design to writeDesign and fails the test if the writer refuses it.
 * The offset helpers start at 0x5D and hop from block to block by each block's leading
 * little-endian length. recordAt then steps through records using the sizes known for the sample's
 * kinds.
 */
#include "tests/design/sample_design.h"

#include "design/bitmap_file.h"
#include "design/design_writer.h"

#include <cctype>
#include <gtest/gtest.h>

namespace designtest {

using namespace design;

// The header comes first, then one row per line of height, each bitmapRowStride(width) bytes long.
// Only the first width*3 bytes of a row take fill, and the zero-initialised rest of the stride
// stays as padding.
QByteArray bitmapFile(int width, int height, std::uint8_t fill) {
    QByteArray file = bitmapFileHeader(width, height);
    const auto stride = static_cast<qsizetype>(bitmapRowStride(width));
    for (int y = 0; y < height; ++y) {
        QByteArray row(stride, '\0');
        for (int i = 0; i < width * 3; ++i)
            row[i] = static_cast<char>(fill);
        file.append(row);
    }
    return file;
}

namespace {
FontSpec msSansSerif(std::uint32_t size) {
    FontSpec f;
    f.face = QStringLiteral("MS Sans Serif");
    f.size = size;
    return f;
}

UndecodedRecord undecoded(std::uint8_t opcode, std::array<std::uint8_t, 4> value) {
    return UndecodedRecord{opcode, value};
}
} // namespace

// picture is declared before design, so it is built before the body runs, and bytesOf can view it
// further down.
SampleDesign::SampleDesign(int pictureWidth, int pictureHeight)
    : picture(bitmapFile(pictureWidth, pictureHeight)) {
    PageDesign& d = design;
    d.name = QStringLiteral("FormT");
    // The result of fromString is dereferenced unchecked, so these GUID literals must stay
    // well-formed.
    d.pageGuid = *Guid::fromString(u"{0F6D6B41-2C1E-4B7A-9E51-4D3C2B1A0F04}");
    d.interfaceGuid = *Guid::fromString(u"{0F6D6B42-2C1E-4B7A-9E51-4D3C2B1A0F04}");
    d.kindGuid = kFormKindGuid;
    d.caption = QStringLiteral("Тест");
    d.backColour = Colour{0x00FF00FF};
    d.clientArea = TwipsRect{60, 450, 6030, 6210};
    d.font = msSansSerif(120000);
    d.startUpPosition = 3;
    d.nameCopy = QStringLiteral("FormT");
    // Each undecoded record is an opcode with four raw value bytes, stored as given.
    d.undecoded = {undecoded(0x19, {0x01, 0x00, 0x42, 0x00}),
                   undecoded(0x1E, {0xFF, 0x00, 0x00, 0x00}),
                   undecoded(0x23, {0xFF, 0xFF, 0xFF, 0xFF})};

    ControlDesign label;
    label.id = 1;
    label.name = QStringLiteral("Label1");
    label.kind = Kind::Label;
    label.caption = QStringLiteral("Вопрос№1");
    label.backColour = Colour{0x000000FF};
    label.rect = TwipsRect{120, 120, 5295, 495};
    label.tabIndex = 0;
    label.font = msSansSerif(240000);

    // Check1 sets no backColour; the tests rely on it having no background.
    ControlDesign check;
    check.id = 2;
    check.name = QStringLiteral("Check1");
    check.kind = Kind::CheckBox;
    check.caption = QStringLiteral("ещё");
    check.rect = TwipsRect{120, 1080, 1815, 615};
    check.tabIndex = 1;
    check.font = msSansSerif(135000);

    // Command1 sets no font but carries one undecoded record.
    ControlDesign button;
    button.id = 3;
    button.name = QStringLiteral("Command1");
    button.kind = Kind::CommandButton;
    button.caption = QStringLiteral("ОК");
    button.backColour = Colour{0x0000FFFF};
    button.rect = TwipsRect{120, 5280, 1575, 495};
    button.tabIndex = 2;
    button.undecoded = {undecoded(0x27, {0xFF, 0x00, 0x00, 0x00})};

    ControlDesign image;
    image.id = 4;
    image.name = QStringLiteral("Image1");
    image.kind = Kind::Image;
    image.rect = TwipsRect{720, 1560, 3375, 3615};
    image.picture = Picture{bytesOf(picture), pictureWidth, pictureHeight};
    image.visible = false;
    image.stretch = true;

    // Timer1 is placed by left and top alone, with no rect.
    ControlDesign timer;
    timer.id = 5;
    timer.name = QStringLiteral("Timer1");
    timer.kind = Kind::Timer;
    timer.interval = 1;
    timer.left = 4560;
    timer.top = 3360;

    // This is the order the header lists. Tests that pick a control by block number count on it,
    // with block 0 being the page.
    d.controls = {label, check, button, image, timer};
}

// writeDesign gives either the bytes or an error text. On an error this records a non-fatal
// failure and returns an empty array, so the test's own checks fail after it.
QByteArray SampleDesign::write() const {
    auto written = writeDesign(design);
    if (const auto* error = std::get_if<QString>(&written)) {
        ADD_FAILURE() << "the writer refused the sample: " << error->toStdString();
        return {};
    }
    return std::get<QByteArray>(written);
}

// Every byte that is not a letter or digit becomes '_', so "a b-c" gives "a_b_c". The unsigned
// char cast keeps isalnum defined for bytes above 127.
std::string caseName(const char* description) {
    std::string name;
    for (const char* c = description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Reads from the highest byte down, shifting each in, so bytes 78 56 34 12 give 0x12345678.
std::uint32_t le32(const QByteArray& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[static_cast<qsizetype>(at) + i]);
    return v;
}

// Writes the low byte first, the inverse of le32.
void put32(QByteArray& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[static_cast<qsizetype>(at) + i] = static_cast<char>(v >> (8 * i));
}

void put16(QByteArray& b, std::size_t at, std::uint16_t v) {
    b[static_cast<qsizetype>(at)] = static_cast<char>(v);
    b[static_cast<qsizetype>(at) + 1] = static_cast<char>(v >> 8);
}

// The rest size is the 32-bit field at 0x59 and counts every byte from 0x59 on, including itself.
// A 0x100-byte design gets 0xA7. An array too short to hold the field is left unchanged.
void fixRestSize(QByteArray& b) {
    if (b.size() >= 0x5D)
        put32(b, 0x59, static_cast<std::uint32_t>(b.size() - 0x59));
}

// Each block starts with its length, and the next block begins one byte past start plus length. If
// block 0 at 0x5D has length 0x40, block 1 starts at 0x9E.
std::size_t blockStart(const QByteArray& design, int block) {
    std::size_t at = 0x5D;
    for (int i = 0; i < block; ++i)
        at += le32(design, at) + 1;
    return at;
}

// This is the byte the +1 in blockStart skips over.
std::size_t blockEndCode(const QByteArray& design, int block) {
    const std::size_t start = blockStart(design, block);
    return start + le32(design, start);
}

// The name length is 16-bit little-endian at start+5. Records begin 9 bytes past start plus the
// name, so a 5-character name puts the first opcode at start+14.
std::size_t recordsStart(const QByteArray& design, int block) {
    const std::size_t start = blockStart(design, block);
    const auto nameLength =
        static_cast<std::uint8_t>(design[static_cast<qsizetype>(start) + 5]) |
        (static_cast<std::uint8_t>(design[static_cast<qsizetype>(start) + 6]) << 8);
    return start + 9 + nameLength;
}

std::size_t recordAt(const QByteArray& design, int block, std::uint8_t opcode) {
    // Walks the records by their known sizes; only the sample's kinds are needed.
    std::size_t at = recordsStart(design, block);
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(design[static_cast<qsizetype>(i)]);
    };
    // The byte just before the first record is the kind, and it picks the size table below.
    const auto kind = byte(at - 1);
    // The caller must ask for an opcode the block holds, because the walk does not look for the
    // block's end.
    while (byte(at) != opcode) {
        const std::uint8_t op = byte(at);
        std::size_t value = 0;
        // A text record is a 16-bit length, that many bytes and one more: a 6-byte text gives
        // 2+6+1=9.
        const auto text = [&] { return 2 + (byte(at + 1) | (byte(at + 2) << 8)) + 1; };
        // A font value is 11 fixed bytes, the last of which counts the bytes that follow.
        const auto font = [&] { return 11 + byte(at + 1 + 10); };
        switch (kind) {
        case 0x0D:
            value = op == 0x01 || op == 0x24 ? text()
                    : op == 0x35             ? 16
                    : op == 0x40             ? font()
                    : op == 0x46             ? 1
                                             : 4;
            break;
        case 0x01:
        case 0x05:
        case 0x04:
            value = op == 0x01                 ? text()
                    : op == 0x03               ? 4
                    : op == 0x04 || op == 0x05 ? 8
                    : op == 0x11 || op == 0x12 ? 2
                    : op == 0x27               ? 4
                                               : font();
            break;
        case 0x18:
            // Opcode 0x02 holds a 32-bit length and that many bytes, 0x03 takes eight, and any
            // other opcode takes one.
            value = op == 0x02 ? 4 + le32(design, at + 1) : op == 0x03 ? 8 : 1;
            break;
        // For any other kind, every value is taken as four bytes.
        default:
            value = 4;
        }
        // Skips the opcode byte and its value.
        at += 1 + value;
    }
    return at;
}

} // namespace designtest
