#pragma once
// The one bitmap form that page pictures take: a 24-bit Windows bitmap file, rows bottom-up,
// no palette, each row padded with zero bytes to a multiple of four, nothing after the rows.
// The design compiler writes this form and the reader accepts nothing else.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

namespace design {

inline constexpr std::size_t kBitmapHeaderSize = 54; // file header 14 + information header 40

struct BitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct BitmapFault {
    std::size_t offset; // within the bitmap file
    QString what;
};

// Bytes in one stored row of a bitmap this wide, padding included.
constexpr std::uint64_t bitmapRowStride(std::int32_t width) {
    return (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
}

// Checks that the bytes are a whole bitmap file of the form above and gives its size.
std::variant<BitmapSize, BitmapFault> checkBitmapFile(std::span<const std::uint8_t> file);

// The 54 header bytes of a bitmap of this size; the rows follow them, bottom row first.
QByteArray bitmapFileHeader(std::int32_t width, std::int32_t height);

} // namespace design
