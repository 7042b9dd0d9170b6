#include "design/design_catalog.h"

#include <QResource>

// The compiled designs sit compressed in a resource of their own: a page's design is read once,
// when the page is built, so it is unpacked then into memory that goes again afterwards rather
// than kept in the program's image for the whole run. The resource lives in a static library,
// so it is registered by name here, which also makes the linker keep it.
static void registerStoredDesigns() {
    Q_INIT_RESOURCE(designs);
}

namespace design {

QByteArray storedDesign(QStringView pageName) {
    static const bool registered = (registerStoredDesigns(), true);
    (void)registered;
    const QResource resource(QStringLiteral(":/designs/%1.design").arg(pageName));
    if (!resource.isValid())
        return {};
    // A design that does not unpack comes back empty, as if it were missing.
    return resource.uncompressedData();
}

} // namespace design
