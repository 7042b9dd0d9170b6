// Feeds arbitrary bytes to the design reader. Whatever it accepts must write back to the
// very same bytes; whatever it rejects must be rejected without a crash or a stray read.

#include "design/design_reader.h"
#include "design/design_writer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = design::readDesign({data, size}, QStringLiteral("fuzz"));
    const auto* design = std::get_if<design::PageDesign>(&read);
    if (design == nullptr)
        return 0;
    const auto written = design::writeDesign(*design);
    const auto* bytes = std::get_if<QByteArray>(&written);
    if (bytes == nullptr || static_cast<std::size_t>(bytes->size()) != size ||
        std::memcmp(bytes->constData(), data, size) != 0)
        std::abort(); // an accepted design that does not write back unchanged
    return 0;
}
