#pragma once
// Turns the bytes of one stored page design into a PageDesign. Every structural rule of the
// format is checked; a design that breaks one is rejected with the byte offset and the rule.
// Pictures are not copied: they stay views into the bytes given, which must outlive the result.

#include "design/design.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

namespace design {

struct DesignError {
    QString page;       // which design, as the caller named it
    std::size_t offset; // byte offset in the design where the fault was found
    int rule;           // the format rule broken, 1 to 6 (see design_reader.cpp)
    QString what;       // what is wrong, in a few words

    // "Form3: byte 0x5D (93): rule 2: page block kind is 0x01, expected 0x0D"
    QString toString() const;
};

std::variant<PageDesign, DesignError> readDesign(std::span<const std::uint8_t> bytes,
                                                 const QString& page);

} // namespace design
