#pragma once
// Renders a picture's SVG at its exact pixel size into the one bitmap form the designs hold.

#include <QByteArray>
#include <QString>
#include <variant>

namespace tools {

// The bitmap file, or an error naming the SVG.
std::variant<QByteArray, QString> renderPicture(const QString& svgPath, int width, int height);

} // namespace tools
