#pragma once
// The designs built into the program, found by page name.

#include <QStringView>
#include <cstdint>
#include <span>

namespace design {

// The stored design of the page, or an empty span when the program holds none by that name.
// The bytes live as long as the program.
std::span<const std::uint8_t> storedDesign(QStringView pageName);

} // namespace design
