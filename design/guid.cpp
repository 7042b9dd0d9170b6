/*
 * Converts a Guid between its 16 stored bytes and the braced 38-character text, using one table
 * for which stored byte each hex pair shows and one for where dashes fall, so toString and
 * fromString are each other's inverse.
 */
#include "design/guid.h"

namespace design {

namespace {
// Byte order of the text form's hex pairs within the stored bytes.
constexpr std::array<int, 16> kTextOrder{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
// Dashes after pairs 3, 5, 7 and 9 give groups of 8-4-4-4-12 digits.
constexpr std::array<int, 4> kDashAfter{3, 5, 7, 9}; // indexes into kTextOrder

// Gives -1 for any non-hex character, which callers reject.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace

QString Guid::toString() const {
    QString out;
    out.reserve(38);
    out += u'{';
    for (int i = 0; i < 16; ++i) {
        // Stored bytes 78 56 34 12 at the start print as "12345678".
        out += QStringLiteral("%1").arg(bytes[kTextOrder[i]], 2, 16, QChar(u'0')).toUpper();
        for (int d : kDashAfter)
            if (i == d)
                out += u'-';
    }
    out += u'}';
    return out;
}

std::optional<Guid> Guid::fromString(QStringView text) {
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return std::nullopt;
    Guid g;
    // pos starts just past the opening brace.
    qsizetype pos = 1;
    for (int i = 0; i < 16; ++i) {
        const int hi = hexDigit(text[pos]);
        const int lo = hexDigit(text[pos + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        g.bytes[kTextOrder[i]] = static_cast<std::uint8_t>(hi * 16 + lo);
        pos += 2;
        for (int d : kDashAfter)
            if (i == d) {
                if (text[pos] != u'-')
                    return std::nullopt;
                ++pos;
            }
    }
    // 32 digits and four dashes end at 37, the closing brace.
    return pos == 37 ? std::optional<Guid>(g) : std::nullopt;
}

} // namespace design
