#pragma once
// The stored design of a page, as bytes that the benchmark holds. Every benchmark fetches
// stored designs through here, before any clock starts, so that how the program keeps its
// designs can change without touching the measurements.

#include "design/design_catalog.h"

#include <QStringView>
#include <cstdint>
#include <vector>

namespace bench {

inline std::vector<std::uint8_t> storedDesignBytes(QStringView pageName) {
    const auto stored = design::storedDesign(pageName);
    return {stored.begin(), stored.end()};
}

} // namespace bench
