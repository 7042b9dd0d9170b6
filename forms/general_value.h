#pragma once
// The runtime's general value: empty, or a number that carries its kind (here always a
// 16-bit integer). Empty counts as 0 in arithmetic. Arithmetic that leaves the 16-bit range
// raises the runtime's overflow error rather than wrapping.

#include <QStringView>
#include <cstdint>
#include <optional>

namespace forms {

class GeneralValue {
public:
    GeneralValue() = default; // empty
    static GeneralValue integer(std::int16_t v) { return GeneralValue(v); }

    bool isEmpty() const { return !value_.has_value(); }
    std::int16_t toInt16() const { return value_.value_or(0); }
    float toSingle() const { return static_cast<float>(toInt16()); }

    friend GeneralValue operator+(const GeneralValue& a, const GeneralValue& b);
    friend GeneralValue operator-(const GeneralValue& a, const GeneralValue& b);
    friend bool operator>(const GeneralValue& a, const GeneralValue& b) {
        return a.toInt16() > b.toInt16();
    }
    // Equality compares as numbers: empty equals 0.
    friend bool operator==(const GeneralValue& a, const GeneralValue& b) {
        return a.toInt16() == b.toInt16();
    }

private:
    explicit GeneralValue(std::int16_t v) : value_(v) {}
    std::optional<std::int16_t> value_;
};

GeneralValue abs(const GeneralValue& v);

// A counted loop over `counter` from `start` to `end` by `step`, the end included; the
// counter is left one step past the end, as the classic loop leaves it.
template <class Body>
void countedLoop(GeneralValue& counter, GeneralValue start, GeneralValue end, GeneralValue step,
                 Body body) {
    const bool up = step.toInt16() >= 0;
    for (counter = start; up ? !(counter > end) : !(end > counter); counter = counter + step)
        body();
}

// Reads a text as a 32-bit integer: "&H808080" as hexadecimal (up to eight digits), otherwise
// as a decimal number; spaces around it are allowed. Anything else raises a type mismatch.
std::int32_t textToLong(QStringView text);

} // namespace forms
