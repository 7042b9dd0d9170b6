/*
 * Checks the forms layer's general value type and the helpers built on it: arithmetic, comparison,
 * counted loops and text-to-long reading. Values are made as 16-bit integers through the local v
 * helper. A default value starts empty, counts as zero, and takes the result's kind once an
 * operation gives it one. Every failure here surfaces as forms::RuntimeError, and the overflow
 * test checks its status.
 */
#include "forms/general_value.h"
#include "forms/runtime_error.h"

#include <gtest/gtest.h>

using forms::GeneralValue;

namespace {
GeneralValue v(std::int16_t x) {
    return GeneralValue::integer(x);
}
} // namespace

TEST(GeneralValue, EmptyCountsAsZeroAndTakesTheResultsKind) {
    GeneralValue n;
    EXPECT_TRUE(n.isEmpty());
    EXPECT_EQ(n, v(0));
    n = n + v(10);
    EXPECT_FALSE(n.isEmpty());
    EXPECT_EQ(n.toInt16(), 10);
    // 0 minus 256 is -256, and its absolute value 256 needs more than a byte yet fits sixteen
    // bits.
    EXPECT_EQ(forms::abs(v(0) - v(256)).toInt16(), 256);
    EXPECT_TRUE(v(520) > v(510));
    EXPECT_FALSE(v(510) > v(510));
    // The integer sum 8 reads back as a single-precision 8.0.
    EXPECT_FLOAT_EQ((v(3) + v(5)).toSingle(), 8.0f);
}

TEST(GeneralValue, ArithmeticOutsideSixteenBitsRaisesOverflow) {
    struct Case {
        const char* name;
        std::function<GeneralValue()> op;
    };
    const Case cases[] = {
        {"add", [] { return v(32767) + v(1); }},
        {"subtract", [] { return v(-32768) - v(1); }},
        {"abs", [] { return forms::abs(v(-32768)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.op();
            FAIL() << "no error raised";
        } catch (const forms::RuntimeError& e) {
            EXPECT_EQ(e.status(), forms::status::Overflow);
        }
    }
}

TEST(GeneralValue, CountedLoopIncludesTheEndAndHonoursTheStep) {
    struct Case {
        std::int16_t start, end, step;
        std::vector<std::int16_t> passes;
    };
    // The end value is included when a step lands on it: 0..5 by 2 passes 0, 2 and 4, since 6 is
    // past 5. A start already beyond the end runs no pass.
    const Case cases[] = {
        {0, 5, 1, {0, 1, 2, 3, 4, 5}},
        {0, 5, 2, {0, 2, 4}},
        {3, 1, -1, {3, 2, 1}},
        {5, 0, 1, {}},
    };
    for (const Case& c : cases) {
        GeneralValue i;
        std::vector<std::int16_t> seen;
        // countedLoop sets i before each pass, and the body reads it through the capture.
        forms::countedLoop(i, v(c.start), v(c.end), v(c.step),
                           [&] { seen.push_back(i.toInt16()); });
        EXPECT_EQ(seen, c.passes) << c.start << ".." << c.end << " step " << c.step;
    }
}

TEST(GeneralValue, TextToLongReadsHexAndDecimalAndRejectsTheRest) {
    struct Case {
        const char16_t* text;
        std::optional<std::int32_t> value; // nothing: raises
    };
    // &H808080 is 0x808080, or 8421504. &HFFFFFFFF reads as the 32-bit value -1. &H123456789 has
    // nine hex digits, and 99999999999 is past 32 bits, so both raise.
    const Case cases[] = {
        {u"&H808080", 8421504},
        {u"&h0000ff", 255},
        {u"&HFFFFFFFF", -1},
        {u" 42 ", 42},
        {u"-7", -7},
        {u"&H", std::nullopt},
        {u"&HG1", std::nullopt},
        // Only hex digits may follow "&H": no sign, no space, no "0x".
        {u"&H+1F", std::nullopt},
        {u"&H-1", std::nullopt},
        {u"&H 1F", std::nullopt},
        {u"&H0x1F", std::nullopt},
        {u"&H1F G", std::nullopt},
        {u"&H123456789", std::nullopt},
        {u"abc", std::nullopt},
        {u"", std::nullopt},
        {u"99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // A present value is the expected result, and an absent one means the call must raise.
        if (c.value) {
            EXPECT_EQ(forms::textToLong(c.text), *c.value);
        } else {
            EXPECT_THROW(forms::textToLong(c.text), forms::RuntimeError);
        }
    }
}
