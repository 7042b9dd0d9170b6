#pragma once
// A colour as the designs and handlers see it: &H00BBGGRR, red in the lowest byte.
// With the top bit set the value names a system colour (&H800000nn), which the forms runtime
// resolves against the desktop's palette: a background once, when it is built or stored, and
// the colours of printed text and captions when they are drawn.

#include <cstdint>

namespace design {

struct Colour {
    std::uint32_t value = 0;

    static constexpr std::uint32_t kSystemBit = 0x80000000u;

    constexpr bool isSystem() const { return (value & kSystemBit) != 0; }
    constexpr std::uint32_t systemIndex() const { return value & 0x00FFFFFFu; }
    constexpr int red() const { return static_cast<int>(value & 0xFFu); }
    constexpr int green() const { return static_cast<int>((value >> 8) & 0xFFu); }
    constexpr int blue() const { return static_cast<int>((value >> 16) & 0xFFu); }

    static constexpr Colour system(std::uint32_t index) { return Colour{kSystemBit | index}; }

    friend constexpr bool operator==(Colour, Colour) = default;
};

// Composes &H00BBGGRR from components; each is clamped to 0..255 first.
constexpr Colour colourFromComponents(int red, int green, int blue) {
    auto clamp = [](int c) { return static_cast<std::uint32_t>(c < 0 ? 0 : (c > 255 ? 255 : c)); };
    return Colour{clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16)};
}

namespace SystemColour {
inline constexpr std::uint32_t MenuText = 7;
inline constexpr std::uint32_t WindowText = 8;
inline constexpr std::uint32_t AppWorkspace = 12;
inline constexpr std::uint32_t ButtonFace = 15;
inline constexpr std::uint32_t ButtonText = 18;
inline constexpr std::uint32_t Last = 24;
} // namespace SystemColour

} // namespace design
