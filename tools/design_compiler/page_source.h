#pragma once
// A page source is the JSON text that holds every value of one page's design. Reading it
// gives the PageDesign without its pictures, and for each picture the SVG to render and the
// pixel size to render it at. Every key is checked: a wrong or unknown key is an error that
// names the file and the key.

#include "design/design.h"

#include <QByteArray>
#include <QString>
#include <variant>
#include <vector>

namespace tools {

struct PictureRequest {
    std::size_t control; // index into the design's controls
    QString svg;         // file name in the pictures folder
    int width = 0;
    int height = 0;
};

struct PageSource {
    design::PageDesign design;
    std::vector<PictureRequest> pictures;
};

std::variant<PageSource, QString> readPageSource(const QByteArray& json, const QString& file);

} // namespace tools
