#pragma once
// The stored design of a page, unpacked into bytes that the benchmark holds. Benchmarks fetch
// them before any clock starts, so that they time what the program does with the bytes;
// unpacking them is timed on its own.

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
