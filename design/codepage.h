#pragma once
// The designs store their texts in code page 1251; the program works in Unicode. Every byte
// of the code page has a Unicode form, but many characters have no byte, so only encoding
// can fail.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>
#include <variant>

namespace design {

QString fromCodePage1251(std::span<const std::uint8_t> bytes);

// A character of the text that the code page cannot store.
struct Unencodable {
    qsizetype index;    // in UTF-16 code units
    char32_t character; // the whole code point

    // "«€» (U+20AC)"
    QString describe() const;
};

std::variant<QByteArray, Unencodable> toCodePage1251(QStringView text);

} // namespace design
