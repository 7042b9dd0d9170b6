#pragma once
// The fixed parts of the stored page design: header offsets, block end codes and, for each
// block kind, the table of its property records. The reader and the writer both walk these
// tables, so that what one reads the other writes in the same order and encoding.

#include "design/design.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace design::format {

inline constexpr std::array<std::uint8_t, 4> kMagic{0xFF, 0xCC, 0x31, 0x00};
inline constexpr std::size_t kControlCountOffset = 0x04;
inline constexpr std::size_t kPageGuidOffset = 0x05;
inline constexpr std::size_t kInterfaceGuidOffset = 0x15;
inline constexpr std::size_t kKindGuidOffset = 0x25;
inline constexpr std::size_t kZeroFillOffset = 0x35;
inline constexpr std::size_t kZeroFillSize = 36;
inline constexpr std::size_t kRestSizeOffset = 0x59;
inline constexpr std::size_t kHeaderSize = 0x5D; // the page block starts here

inline constexpr std::uint8_t kRecordsEnd = 0xFF;
inline constexpr std::uint8_t kEndOfPageBlock = 0x01;
inline constexpr std::uint8_t kEndOfLastControl = 0x02;
inline constexpr std::uint8_t kEndOfControl = 0x03;
inline constexpr std::uint8_t kCloseByte = 0x04;

inline constexpr std::uint8_t kFalse = 0x00;
inline constexpr std::uint8_t kTrue = 0xFF;
inline constexpr std::uint8_t kFontVersion = 1;

// A picture container: T, the tag "lt\0\0", P, then the bitmap file of P bytes.
inline constexpr std::array<std::uint8_t, 4> kPictureTag{0x6C, 0x74, 0x00, 0x00};
inline constexpr std::size_t kPictureContainerHead = 12;

// What a record fills; the encoding of its value follows from it.
enum class Field : std::uint8_t {
    Caption,         // text
    BackColour,      // colour, 32 bits
    Rect16,          // four 16-bit integers
    ClientArea,      // four 32-bit integers
    TabIndex,        // 16-bit integer
    Font,            // font
    Picture,         // picture container
    Visible,         // boolean
    Stretch,         // boolean
    Interval,        // 32-bit integer
    Left,            // 32-bit integer
    Top,             // 32-bit integer
    NameCopy,        // text
    StartUpPosition, // 1 byte
    Undecoded,       // 4 bytes, carried as they stand
};

struct RecordSpec {
    std::uint8_t opcode;
    Field field;
};

// Each table lists its records in ascending opcode order, the order they are stored in.
inline constexpr RecordSpec kPageRecords[] = {
    {0x01, Field::Caption},    {0x03, Field::BackColour}, {0x19, Field::Undecoded},
    {0x1E, Field::Undecoded},  {0x23, Field::Undecoded},  {0x24, Field::NameCopy},
    {0x35, Field::ClientArea}, {0x40, Field::Font},       {0x46, Field::StartUpPosition},
};
inline constexpr RecordSpec kLabelRecords[] = {
    {0x01, Field::Caption},  {0x03, Field::BackColour}, {0x05, Field::Rect16},
    {0x12, Field::TabIndex}, {0x25, Field::Font},
};
inline constexpr RecordSpec kCheckBoxRecords[] = {
    {0x01, Field::Caption},  {0x03, Field::BackColour}, {0x05, Field::Rect16},
    {0x12, Field::TabIndex}, {0x20, Field::Font},
};
inline constexpr RecordSpec kCommandButtonRecords[] = {
    {0x01, Field::Caption},  {0x03, Field::BackColour}, {0x04, Field::Rect16},
    {0x11, Field::TabIndex}, {0x1D, Field::Font},       {0x27, Field::Undecoded},
};
inline constexpr RecordSpec kImageRecords[] = {
    {0x02, Field::Picture},
    {0x03, Field::Rect16},
    {0x08, Field::Visible},
    {0x0A, Field::Stretch},
};
inline constexpr RecordSpec kTimerRecords[] = {
    {0x03, Field::Interval}, {0x07, Field::Left}, {0x08, Field::Top}};

// The record table of a kind; empty for a code that is no kind.
constexpr std::span<const RecordSpec> recordsOf(Kind kind) {
    switch (kind) {
    case Kind::Form:
        return kPageRecords;
    case Kind::Label:
        return kLabelRecords;
    case Kind::CheckBox:
        return kCheckBoxRecords;
    case Kind::CommandButton:
        return kCommandButtonRecords;
    case Kind::Image:
        return kImageRecords;
    case Kind::Timer:
        return kTimerRecords;
    }
    return {};
}

constexpr const RecordSpec* findRecord(Kind kind, std::uint8_t opcode) {
    for (const RecordSpec& r : recordsOf(kind))
        if (r.opcode == opcode)
            return &r;
    return nullptr;
}

constexpr bool isControlKind(std::uint8_t code) {
    switch (static_cast<Kind>(code)) {
    case Kind::Label:
    case Kind::CommandButton:
    case Kind::CheckBox:
    case Kind::Timer:
    case Kind::Image:
        return true;
    case Kind::Form:
        return false;
    }
    return false;
}

const char* kindName(Kind kind);

} // namespace design::format
