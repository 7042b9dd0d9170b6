/*
 * Turns stored designs into the rows of a table, and the rows into text. listDesign reads one
 * design through the design reader and gathers its counts, and formatListing sorts the rows by
 * page name and number, pads each column and ends with a totals line. Rows carry no error, so each
 * design must have been read without error before its row reaches formatListing.
 */
#include "tools/design_compiler/design_listing.h"

#include "design/design_format.h"
#include "design/design_reader.h"
#include "design/little_endian.h"

#include <algorithm>

namespace tools {

std::variant<ListingRow, QString> listDesign(std::span<const std::uint8_t> bytes,
                                             const QString& file) {
    const auto read = design::readDesign(bytes, file);
    if (const auto* error = std::get_if<design::DesignError>(&read))
        return error->toString();
    const auto& design = std::get<design::PageDesign>(read);
    ListingRow row;
    row.page = design.name;
    row.controlBlocks = static_cast<int>(design.controls.size());
    row.length = bytes.size();
    // L is read straight from the raw bytes, as a little-endian 32-bit value just after the
    // header, not from the parsed design.
    row.pageBlockLength = design::le::u32(bytes, design::format::kHeaderSize);
    // Controls without a picture add nothing, so bitmapBytes counts only the stored file bytes of
    // pictures.
    for (const auto& control : design.controls)
        if (control.picture)
            row.bitmapBytes += control.picture->file.size();
    return row;
}

namespace {
// "Form10" sorts after "Form9".
bool inPageOrder(const ListingRow& a, const ListingRow& b) {
    // Splits a name into its leading text and its trailing digits read as a number: "Form10" gives
    // ("Form", 10) and "Form9" gives ("Form", 9), so the pairs compare as page numbers. A name
    // with no trailing digits gets 0, since toInt on an empty string gives 0.
    auto split = [](const QString& name) {
        qsizetype digits = name.size();
        while (digits > 0 && name[digits - 1].isDigit())
            --digits;
        return std::pair{name.left(digits), name.mid(digits).toInt()};
    };
    return split(a.page) < split(b.page);
}
} // namespace

QString formatListing(std::vector<ListingRow> rows) {
    // stable_sort keeps rows with equal keys, such as "Form01" and "Form1", in the order they were
    // given.
    std::stable_sort(rows.begin(), rows.end(), inPageOrder);
    const auto line = [](const QString& page, const QString& blocks, const QString& length,
                         const QString& pageBlock, const QString& bitmap) {
        // The width of -8 pads the page name on the right, so it is left-aligned; the other
        // columns pad on the left, so the numbers line up on the right. Longer values are not cut
        // and push the later columns over.
        return QStringLiteral("%1 %2 %3 %4 %5\n")
            .arg(page, -8)
            .arg(blocks, 14)
            .arg(length, 15)
            .arg(pageBlock, 19)
            .arg(bitmap, 12);
    };
    QString out = line(QStringLiteral("page"), QStringLiteral("control blocks"),
                       QStringLiteral("length in bytes"), QStringLiteral("page block length L"),
                       QStringLiteral("bitmap bytes"));
    std::uint64_t totalLength = 0;
    std::uint64_t totalBitmap = 0;
    for (const auto& r : rows) {
        out += line(r.page, QString::number(r.controlBlocks), QString::number(r.length),
                    QString::number(r.pageBlockLength), QString::number(r.bitmapBytes));
        totalLength += r.length;
        totalBitmap += r.bitmapBytes;
    }
    // The page-block column is left blank here because L is not summed.
    out += line(QStringLiteral("total"), QString::number(rows.size()) + QStringLiteral(" pages"),
                QString::number(totalLength), QString(), QString::number(totalBitmap));
    return out;
}

} // namespace tools
