#pragma once
// Turns a PageDesign into the bytes of a stored design: the form that the design reader takes
// apart. Records are written in the ascending opcode order of the block kind's table, the
// undecoded records in their places among them, so a design read and written back is the
// same bytes. A design that cannot be stored is refused with a text that names the page, the
// control and the value at fault.

#include "design/design.h"

#include <QByteArray>
#include <QString>
#include <variant>

namespace design {

std::variant<QByteArray, QString> writeDesign(const PageDesign& design);

} // namespace design
