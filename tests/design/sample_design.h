#pragma once
// Small designs for the design tests: one of each control kind, tiny pictures, and the
// offsets of the places that the tests corrupt.

#include "design/design.h"

#include <QByteArray>
#include <cstdint>
#include <span>
#include <string>

namespace designtest {

// A whole bitmap file in the one stored form; the pixel bytes are `fill`, the padding zero.
QByteArray bitmapFile(int width, int height, std::uint8_t fill = 0x5A);

inline std::span<const std::uint8_t> bytesOf(const QByteArray& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.constData()),
            static_cast<std::size_t>(b.size())};
}

// A page "FormT" with, in order: Label1 (font), Check1 (no background), Command1 (no font,
// background, undecoded 0x27), Image1 (hidden, stretched) and Timer1. The picture's bytes are
// held by the sample, which must outlive the design.
struct SampleDesign {
    explicit SampleDesign(int pictureWidth = 3, int pictureHeight = 2);

    QByteArray picture;
    design::PageDesign design;

    QByteArray write() const; // fails the test if the writer refuses
};

// Where things are in written design bytes.
std::size_t blockStart(const QByteArray& design, int block); // 0 is the page block
std::size_t blockEndCode(const QByteArray& design, int block);
std::size_t recordsStart(const QByteArray& design, int block); // first opcode
// The offset of the first record with this opcode in the block.
std::size_t recordAt(const QByteArray& design, int block, std::uint8_t opcode);

std::uint32_t le32(const QByteArray& b, std::size_t at);
void put32(QByteArray& b, std::size_t at, std::uint32_t v);
void put16(QByteArray& b, std::size_t at, std::uint16_t v);
// Sets the rest size to match the bytes' length, so that a cut or grown design gets past
// the header's check.
void fixRestSize(QByteArray& b);

// A test name made of the letters and digits of a case's description.
std::string caseName(const char* description);

} // namespace designtest
