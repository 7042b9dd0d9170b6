#pragma once
// Statuses of the runtime's calls. Every property store or read, and Show, returns one;
// a negative status is a failure. The values follow the classic error-number scheme
// (facility 0x0A, the error number in the low word) so that a report reads familiarly.

#include <cstdint>

namespace forms {

using Status = std::int32_t;

namespace status {
inline constexpr Status Ok = 0;
inline constexpr Status Overflow = static_cast<Status>(0x800A0006);     // arithmetic out of range
inline constexpr Status TypeMismatch = static_cast<Status>(0x800A000D); // text is not a number
inline constexpr Status InvalidPropertyValue = static_cast<Status>(0x800A017C); // value not allowed
inline constexpr Status ControlNotFound = static_cast<Status>(0x800A02DE);      // no such control
inline constexpr Status InvalidDesign = static_cast<Status>(0x800A01E3); // a design is damaged
inline constexpr Status PageNotFound = static_cast<Status>(0x800A01AD);  // no design of that name
} // namespace status

constexpr bool failed(Status s) {
    return s < 0;
}

// The members whose calls return a status.
enum class Member : std::uint8_t {
    Show,
    Visible,
    Value,
    BackColor,
    ScaleMode,
    ForeColor,
    CurrentX,
    CurrentY,
};

const char* memberName(Member member);

} // namespace forms
