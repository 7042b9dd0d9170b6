/*
 * Checks and writes the single bitmap form that page pictures take. checkBitmapFile walks the
 * header fields in file order and returns the first mismatch, as its offset within the file plus a
 * message, or the width and height once every field and padding byte agrees. bitmapFileHeader
 * writes the 54 header bytes for a given size, placing each field at the offset the check reads it
 * from. Both take each row's length from bitmapRowStride, so the image size they compute and the
 * file length they expect come out the same.
 */
#include "design/bitmap_file.h"

#include "design/little_endian.h"

namespace design {

namespace {
// Offsets within the file.
constexpr std::size_t kFileLength = 2;
// Both 16-bit reserved fields are read as one 32-bit word, so both must be zero.
constexpr std::size_t kReserved = 6;
constexpr std::size_t kPixelOffset = 10;
constexpr std::size_t kInfoSize = 14;
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kPlanes = 26;
constexpr std::size_t kBitsPerPixel = 28;
constexpr std::size_t kCompression = 30;
constexpr std::size_t kImageSize = 34;
constexpr std::size_t kResolutionsAndColours = 38; // four 32-bit fields, all zero

// Formats the unsigned 32- and 64-bit values for the fault messages.
QString number(std::uint64_t n) {
    return QString::number(n);
}
} // namespace

std::variant<BitmapSize, BitmapFault> checkBitmapFile(std::span<const std::uint8_t> file) {
    using le::u16;
    using le::u32;
    // The length is tested first so that every later fixed-offset read stays within the 54 header
    // bytes.
    if (file.size() < kBitmapHeaderSize)
        return BitmapFault{file.size(), QStringLiteral("bitmap file is %1 bytes, shorter than its "
                                                       "54-byte headers")
                                            .arg(file.size())};
    if (file[0] != 'B' || file[1] != 'M')
        return BitmapFault{0, QStringLiteral("bitmap file does not begin with \"BM\"")};
    // The length field must equal the span's own size exactly: a 2×2 picture has 8-byte rows, so
    // its file is 54 + 16 = 70 bytes.
    if (u32(file, kFileLength) != file.size())
        return BitmapFault{kFileLength,
                           QStringLiteral("bitmap file length field says %1, the "
                                          "file is %2 bytes")
                               .arg(number(u32(file, kFileLength)), number(file.size()))};
    if (u32(file, kReserved) != 0)
        return BitmapFault{kReserved, QStringLiteral("bitmap reserved fields are not zero")};
    if (u32(file, kPixelOffset) != kBitmapHeaderSize)
        return BitmapFault{kPixelOffset, QStringLiteral("bitmap pixel offset is %1, expected 54")
                                             .arg(number(u32(file, kPixelOffset)))};
    if (u32(file, kInfoSize) != 40)
        return BitmapFault{kInfoSize, QStringLiteral("bitmap information header size is %1, "
                                                     "expected 40")
                                          .arg(number(u32(file, kInfoSize)))};
    // Read as signed, a field of 2^31 or more becomes negative and fails the positive test, which
    // keeps both sizes below 2^31.
    const auto width = static_cast<std::int32_t>(u32(file, kWidth));
    const auto height = static_cast<std::int32_t>(u32(file, kHeight));
    if (width <= 0)
        return BitmapFault{kWidth, QStringLiteral("bitmap width %1 is not positive").arg(width)};
    // A negative height would mean rows stored top-down, which this form does not allow.
    if (height <= 0)
        return BitmapFault{kHeight, QStringLiteral("bitmap height %1 is not positive, rows must "
                                                   "be stored bottom-up")
                                        .arg(height)};
    if (u16(file, kPlanes) != 1)
        return BitmapFault{
            kPlanes, QStringLiteral("bitmap has %1 planes, expected 1").arg(u16(file, kPlanes))};
    if (u16(file, kBitsPerPixel) != 24)
        return BitmapFault{kBitsPerPixel, QStringLiteral("bitmap has %1 bits per pixel, "
                                                         "expected 24")
                                              .arg(u16(file, kBitsPerPixel))};
    if (u32(file, kCompression) != 0)
        return BitmapFault{kCompression, QStringLiteral("bitmap compression is %1, expected 0")
                                             .arg(number(u32(file, kCompression)))};
    // Width and height are below 2^31, so the stride is below 2^33 and the product below 2^64.
    const std::uint64_t stride = bitmapRowStride(width);
    const std::uint64_t rowBytes = stride * static_cast<std::uint64_t>(height);
    // A width of 5 gives 15 pixel bytes, padded to a stride of 16; with a height of 3 the image
    // size must be 48.
    if (u32(file, kImageSize) != rowBytes)
        return BitmapFault{kImageSize, QStringLiteral("bitmap image size is %1, but %2 rows of "
                                                      "%3 bytes take %4")
                                           .arg(number(u32(file, kImageSize)), number(height),
                                                number(stride), number(rowBytes))};
    for (std::size_t i = 0; i < 4; ++i)
        if (u32(file, kResolutionsAndColours + 4 * i) != 0)
            return BitmapFault{kResolutionsAndColours + 4 * i,
                               QStringLiteral("bitmap resolution and colour counts are not zero")};
    // This ties the span to the rows as well as to the length field; the 5×3 case must be exactly
    // 54 + 48 = 102 bytes.
    if (file.size() != kBitmapHeaderSize + rowBytes)
        return BitmapFault{kFileLength,
                           QStringLiteral("bitmap file is %1 bytes, but 54 header "
                                          "bytes and the rows make %2")
                               .arg(number(file.size()), number(kBitmapHeaderSize + rowBytes))};
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(width) * 3;
    // When width × 3 is already a multiple of four, as with a width of 4 (12 bytes), rows have no
    // padding and the scan is skipped.
    if (pixelBytes != stride) {
        for (std::uint64_t row = 0; row < static_cast<std::uint64_t>(height); ++row) {
            // With a stride of 16, row 2 starts at 54 + 32 = 86, and its one padding byte is at 86
            // + 15 = 101.
            const std::size_t start = kBitmapHeaderSize + row * stride;
            for (std::uint64_t i = pixelBytes; i < stride; ++i)
                if (file[start + i] != 0)
                    return BitmapFault{start + i,
                                       QStringLiteral("bitmap row %1 has a padding byte that is "
                                                      "not zero")
                                           .arg(number(row))};
        }
    }
    // Reached only after every field and every padding byte has matched.
    return BitmapSize{width, height};
}

QByteArray bitmapFileHeader(std::int32_t width, std::int32_t height) {
    // The same stride arithmetic as the check, so for a positive size the header's length and
    // image-size fields agree with what checkBitmapFile expects.
    const std::uint64_t rowBytes = bitmapRowStride(width) * static_cast<std::uint64_t>(height);
    QByteArray h;
    // Reserving the exact header size means the appends below fill one buffer without growing it.
    h.reserve(kBitmapHeaderSize);
    h.append("BM");
    le::append32(h, static_cast<std::uint32_t>(kBitmapHeaderSize + rowBytes));
    le::append32(h, 0); // two reserved 16-bit fields
    // The rows start straight after the headers, since this form has no palette between them.
    le::append32(h, kBitmapHeaderSize);
    le::append32(h, 40);
    le::append32(h, static_cast<std::uint32_t>(width));
    le::append32(h, static_cast<std::uint32_t>(height));
    le::append16(h, 1);
    le::append16(h, 24);
    le::append32(h, 0); // no compression
    le::append32(h, static_cast<std::uint32_t>(rowBytes));
    for (int i = 0; i < 4; ++i)
        le::append32(h, 0); // resolutions, colours used, important colours
    return h;
}

} // namespace design
