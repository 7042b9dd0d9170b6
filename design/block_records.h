#pragma once
// Every value that a block of any kind may store, in one place. The reader fills one of these
// per block from the kind's record table and then hands the values to the PageDesign or the
// ControlDesign; the writer goes the other way. Which fields a kind may hold is the table's
// business, not this struct's.

#include "design/design.h"
#include "design/design_format.h"

#include <optional>
#include <vector>

namespace design {

struct BlockRecords {
    std::optional<QString> caption;
    std::optional<Colour> backColour;
    std::optional<TwipsRect> rect; // a page's client area or a control's rectangle
    std::optional<std::int16_t> tabIndex;
    std::optional<FontSpec> font;
    std::optional<Picture> picture;
    std::optional<bool> visible;
    std::optional<bool> stretch;
    std::optional<std::int32_t> interval;
    std::optional<std::int32_t> left;
    std::optional<std::int32_t> top;
    std::optional<QString> nameCopy;
    std::optional<std::uint8_t> startUpPosition;
    std::vector<UndecodedRecord> undecoded;

    // Whether a value for this field is held; undecoded records are counted apart.
    bool holds(format::Field field) const;
};

BlockRecords recordsOfPage(const PageDesign& page);
BlockRecords recordsOfControl(const ControlDesign& control);
void moveIntoPage(BlockRecords&& records, PageDesign& page);
void moveIntoControl(BlockRecords&& records, ControlDesign& control);

} // namespace design
