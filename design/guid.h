#pragma once
// A GUID in its stored 16-byte form: a 32-bit and two 16-bit little-endian groups, then eight
// bytes in order. Pages carry two of their own; each control kind has a fixed one.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace design {

struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    friend bool operator==(const Guid&, const Guid&) = default;

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
    QString toString() const;
    // Accepts the braced form above (either case); nothing else.
    static std::optional<Guid> fromString(QStringView text);
};

} // namespace design
