/*
 * Reads and writes little-endian 16- and 32-bit integers: getters read from a span at an offset,
 * appenders grow a QByteArray low byte first, and put32 overwrites four bytes already appended,
 * for lengths patched once known.
 */
#pragma once
// Little-endian integers in byte strings. The getters take an offset that the caller has
// already checked against the span's size.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>

namespace design::le {

inline std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before shifting, so the top byte shifted by 24 is computed unsigned.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

inline void append8(QByteArray& out, std::uint8_t v) {
    out.append(static_cast<char>(v));
}

inline void append16(QByteArray& out, std::uint16_t v) {
    append8(out, static_cast<std::uint8_t>(v));
    append8(out, static_cast<std::uint8_t>(v >> 8));
}

inline void append32(QByteArray& out, std::uint32_t v) {
    append16(out, static_cast<std::uint16_t>(v));
    append16(out, static_cast<std::uint16_t>(v >> 16));
}

// Writes in place without growing out, so at + 4 must not exceed its size.
inline void put32(QByteArray& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[static_cast<qsizetype>(at) + i] = static_cast<char>(v >> (8 * i));
}

} // namespace design::le
