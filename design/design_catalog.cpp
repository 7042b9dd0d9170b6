#include "design/design_catalog.h"

#include <QResource>

// The compiled designs sit in a resource of their own, stored uncompressed so that each
// design is read where it lies. The resource lives in a static library, so it is registered
// by name here, which also makes the linker keep it.
static void registerStoredDesigns() {
    Q_INIT_RESOURCE(designs);
}

namespace design {

std::span<const std::uint8_t> storedDesign(QStringView pageName) {
    static const bool registered = (registerStoredDesigns(), true);
    (void)registered;
    const QResource resource(QStringLiteral(":/designs/%1.design").arg(pageName));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return {reinterpret_cast<const std::uint8_t*>(resource.data()),
            static_cast<std::size_t>(resource.size())};
}

} // namespace design
