/*
 * Carries out the 16-bit arithmetic of general values and reads text as a 32-bit integer, raising
 * the runtime's errors for results out of range and for text that is no number.
 */
#include "forms/general_value.h"

#include "forms/runtime_error.h"

#include <algorithm>
#include <limits>

namespace forms {

namespace {
const design::Guid kGeneralValueInterface{}; // arithmetic has no object of its own

// Sums are taken in int so they cannot wrap first; example: 30000 + 10000 gives 40000, above
// 32767, and raises Overflow on Add.
GeneralValue checked(int result, const char* member) {
    if (result < std::numeric_limits<std::int16_t>::min() ||
        result > std::numeric_limits<std::int16_t>::max())
        raiseError(status::Overflow, QStringLiteral("GeneralValue"), kGeneralValueInterface,
                   QString::fromLatin1(member),
                   QStringLiteral("result %1 is outside 16 bits").arg(result));
    return GeneralValue::integer(static_cast<std::int16_t>(result));
}
} // namespace

GeneralValue operator+(const GeneralValue& a, const GeneralValue& b) {
    return checked(int{a.toInt16()} + int{b.toInt16()}, "Add");
}

GeneralValue operator-(const GeneralValue& a, const GeneralValue& b) {
    return checked(int{a.toInt16()} - int{b.toInt16()}, "Subtract");
}

GeneralValue abs(const GeneralValue& v) {
    // abs of -32768 gives 32768, one past the 16-bit range, and so raises Overflow.
    const int x = v.toInt16();
    return checked(x < 0 ? -x : x, "Abs");
}

std::int32_t textToLong(QStringView text) {
    const QStringView t = text.trimmed();
    auto mismatch = [&]() -> std::int32_t {
        raiseError(status::TypeMismatch, QStringLiteral("GeneralValue"), kGeneralValueInterface,
                   QStringLiteral("CLng"), QStringLiteral("\"%1\" is not a number").arg(text));
    };
    if (t.size() >= 2 && t[0] == u'&' && (t[1] == u'H' || t[1] == u'h')) {
        // Only hex digits may follow: Qt's own reading would also take a sign, spaces or "0x".
        const QStringView digits = t.mid(2);
        const auto isHexDigit = [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        };
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isHexDigit))
            return mismatch();
        // Eight digits or fewer always fit in an unsigned 32-bit value, and the cast keeps the bit
        // pattern, so "&H808080" gives 8421504 and "&HFFFFFFFF" gives -1.
        if (digits.size() > 8)
            raiseError(status::Overflow, QStringLiteral("GeneralValue"), kGeneralValueInterface,
                       QStringLiteral("CLng"),
                       QStringLiteral("\"%1\" is outside 32 bits").arg(text));
        return static_cast<std::int32_t>(digits.toUInt(nullptr, 16));
    }
    bool ok = false;
    // The trimmed text is read in 64 bits so that a decimal value just past 32 bits is reported as
    // Overflow rather than as a type mismatch.
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok)
        return mismatch();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        raiseError(status::Overflow, QStringLiteral("GeneralValue"), kGeneralValueInterface,
                   QStringLiteral("CLng"), QStringLiteral("\"%1\" is outside 32 bits").arg(text));
    return static_cast<std::int32_t>(v);
}

} // namespace forms
