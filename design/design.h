#pragma once
// The stored description of a page and its controls, as the design reader gives it and the
// design writer takes it. Every field that a design may or may not store is optional, so
// that what was read is written back record for record; the forms runtime applies the
// defaults of a kind where a record is absent.

#include "design/colour.h"
#include "design/guid.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace design {

// Block kinds, by their stored code.
enum class Kind : std::uint8_t {
    Label = 0x01,
    CommandButton = 0x04,
    CheckBox = 0x05,
    Timer = 0x0B,
    Form = 0x0D,
    Image = 0x18,
};

struct FontSpec {
    std::uint8_t version = 1;
    std::uint16_t charset = 204;
    std::uint8_t style = 0;
    std::uint16_t weight = 700;
    std::uint32_t size = 0; // ten-thousandths of a point: 120000 is 12 points
    QString face;

    double points() const { return size / 10000.0; }
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Left, top, width, height in twips.
struct TwipsRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// A record that no behaviour reads, carried as its opcode and four value bytes.
struct UndecodedRecord {
    std::uint8_t opcode = 0;
    std::array<std::uint8_t, 4> value{};
    friend bool operator==(const UndecodedRecord&, const UndecodedRecord&) = default;
};

// A page's picture: a whole 24-bit bottom-up bitmap file, viewed where it is stored.
// The span never owns the bytes; whoever holds the design bytes keeps them alive.
struct Picture {
    std::span<const std::uint8_t> file; // the bitmap file, header to last row
    std::int32_t width = 0;
    std::int32_t height = 0;

    static constexpr std::size_t kPixelOffset = 54;
    std::size_t rowStride() const {
        return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    }
    // The rows, bottom row first, each rowStride() bytes in blue, green, red order.
    std::span<const std::uint8_t> rows() const { return file.subspan(kPixelOffset); }

    friend bool operator==(const Picture& a, const Picture& b) {
        return a.width == b.width && a.height == b.height &&
               std::equal(a.file.begin(), a.file.end(), b.file.begin(), b.file.end());
    }
};

struct ControlDesign {
    std::uint8_t id = 0; // place in stored order, from 1
    QString name;
    Kind kind = Kind::Label;

    std::optional<QString> caption;         // Label, CheckBox, CommandButton: 0x01
    std::optional<Colour> backColour;       // Label, CheckBox, CommandButton: 0x03
    std::optional<TwipsRect> rect;          // Label/CheckBox 0x05, CommandButton 0x04, Image 0x03
    std::optional<std::int16_t> tabIndex;   // Label/CheckBox 0x12, CommandButton 0x11
    std::optional<FontSpec> font;           // Label 0x25, CheckBox 0x20, CommandButton 0x1D
    std::optional<Picture> picture;         // Image 0x02
    std::optional<bool> visible;            // Image 0x08
    std::optional<bool> stretch;            // Image 0x0A
    std::optional<std::int32_t> interval;   // Timer 0x03, milliseconds
    std::optional<std::int32_t> left;       // Timer 0x07 (a timer stores no width or height)
    std::optional<std::int32_t> top;        // Timer 0x08
    std::vector<UndecodedRecord> undecoded; // CommandButton 0x27, in stored order

    friend bool operator==(const ControlDesign&, const ControlDesign&) = default;
};

struct PageDesign {
    QString name;       // the page block's name, "Form1" to "Form18"
    Guid pageGuid;      // the page's identifier
    Guid interfaceGuid; // the page's own interface; errors raised on the page carry it
    Guid kindGuid;      // the Form kind, the same on every page

    std::optional<QString> caption;              // 0x01
    std::optional<Colour> backColour;            // 0x03
    std::optional<QString> nameCopy;             // 0x24
    std::optional<TwipsRect> clientArea;         // 0x35
    std::optional<FontSpec> font;                // 0x40
    std::optional<std::uint8_t> startUpPosition; // 0x46
    std::vector<UndecodedRecord> undecoded;      // 0x19, 0x1E, 0x23, in stored order

    std::vector<ControlDesign> controls; // stored order

    const ControlDesign* control(QStringView controlName) const {
        for (const auto& c : controls)
            if (c.name == controlName)
                return &c;
        return nullptr;
    }

    friend bool operator==(const PageDesign&, const PageDesign&) = default;
};

// {33AD4F3A-6699-11CF-B70C-00AA0060D393}, stored at 0x25 in every design.
inline constexpr Guid kFormKindGuid{{0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11, 0xB7, 0x0C,
                                     0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93}};

} // namespace design
