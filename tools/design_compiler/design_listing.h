#pragma once
// The listing of compiled designs: for each, the page, its control blocks, its length, the
// length L of its page block and the bytes of its bitmap files; then the totals.

#include <QString>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace tools {

struct ListingRow {
    QString page;
    int controlBlocks = 0;
    std::uint64_t length = 0;
    std::uint32_t pageBlockLength = 0;
    std::uint64_t bitmapBytes = 0;
};

// Reads the design (every rule checked) and gives its row, or the reader's error.
std::variant<ListingRow, QString> listDesign(std::span<const std::uint8_t> bytes,
                                             const QString& file);

// The table, rows in page-number order, with a closing line of totals.
QString formatListing(std::vector<ListingRow> rows);

} // namespace tools
