// The design reader: what it gives for a good design, and the error it gives for each rule
// broken, on the small sample design.

#include "design/design_reader.h"
#include "design/design_writer.h"
#include "tests/design/sample_design.h"

#include <functional>
#include <gtest/gtest.h>

using namespace design;
using namespace designtest;

namespace {

// Every read in this file names the page FormT, which the error tests expect at the start of each
// message.
std::variant<PageDesign, DesignError> read(const QByteArray& bytes) {
    return readDesign(bytesOf(bytes), QStringLiteral("FormT"));
}

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the hex literals
// below only group bytes for reading.
QByteArray hexBytes(const char* text) {
    return QByteArray::fromHex(text);
}

TEST(DesignReader, GivesBackEveryValueThatWasWritten) {
    const SampleDesign sample;
    const QByteArray bytes = sample.write();
    const auto result = read(bytes);
    ASSERT_TRUE(std::holds_alternative<PageDesign>(result))
        << std::get<DesignError>(result).toString().toStdString();
    // Whole-design equality comes first. The spot checks after it cover optional fields that must
    // come back absent, not filled with defaults.
    const PageDesign& d = std::get<PageDesign>(result);
    EXPECT_EQ(d, sample.design);
    EXPECT_EQ(d.kindGuid, kFormKindGuid);
    ASSERT_EQ(d.controls.size(), 5u);
    EXPECT_EQ(d.controls[1].backColour, std::nullopt); // a box with no background
    EXPECT_EQ(d.controls[2].font, std::nullopt);       // a button that shows the page font
}

// The picture's file is a view into the input buffer, not a copy. Its first and last bytes lie
// inside bytes, so bytes must outlive the design read from it.
TEST(DesignReader, ViewsThePictureWhereItIsStored) {
    const SampleDesign sample;
    const QByteArray bytes = sample.write();
    const auto d = std::get<PageDesign>(read(bytes));
    const Picture& picture = *d.controls[3].picture;
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    EXPECT_GE(picture.file.data(), first);
    EXPECT_LE(picture.file.data() + picture.file.size(), first + bytes.size());
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
}

// The documented byte examples: a timer block, a caption, a colour, a client area, a font
// and the head of a picture container.
TEST(DesignReader, ReadsTheDocumentedExamples) {
    // SampleDesign takes the picture's width and height. This one is 240 by 320.
    SampleDesign sample(240, 320);
    PageDesign& d = sample.design;
    d.caption = QStringLiteral("Конец");
    d.controls[2].font = FontSpec{1, 204, 0, 700, 135000, QStringLiteral("MS Sans Serif")};
    d.controls[4].name = QStringLiteral("Timer2");
    const QByteArray bytes = sample.write();

    // blockStart indexes blocks with the page block as 0, so 5 is the fifth control. Its 32 bytes
    // are 4 + 1 + 2 + 6 + 1 + 1 + 15 + 1 + 1, the block through its end code.
    const QByteArray timer = bytes.mid(blockStart(bytes, 5), 32);
    // Stored as the fifth and last control here, so id 5 and end code 02.
    EXPECT_EQ(timer, hexBytes("1F000000 05 0600") + "Timer2" +
                         hexBytes("00 0B 0301000000 07D0110000 08200D0000 FF 02"));
    // contains only proves that each encoding appears somewhere in the design, not where.
    EXPECT_TRUE(bytes.contains(hexBytes("01 0500 CAEEEDE5F6 00 03 FF00FF00")));
    EXPECT_TRUE(bytes.contains(hexBytes("35 3C000000 C2010000 8E170000 42180000")));
    EXPECT_TRUE(bytes.contains(hexBytes("1D 01 CC00 00 BC02 580F0200 0D") + "MS Sans Serif"));
    EXPECT_TRUE(bytes.contains(hexBytes("02 3E840300 6C740000 36840300")));
    // A design ends with the last control block's end code and one close byte. The rule table
    // below rejects a change to either.
    EXPECT_EQ(bytes.right(2), hexBytes("02 04"));
}

TEST(DesignReader, ReadsTextsByteForByteThroughTheirCount) {
    SampleDesign sample;
    const QString caption = QStringLiteral("Вопрос№15: \"ёлка\" или «ель»?");
    sample.design.controls[0].caption = caption;
    const QByteArray bytes = sample.write();
    // The caption mixes non-ASCII letters, digits and quote marks. Its stored bytes are taken as
    // they are, one per character, with no escaping.
    EXPECT_TRUE(bytes.contains(hexBytes("C2EEEFF0EEF1 B9 3135 3A 20 22 B8EBEAE0 22")));
    const auto d = std::get<PageDesign>(read(bytes));
    EXPECT_EQ(d.controls[0].caption, caption);
}

// A system colour must read back as a system colour with its index, 7 here, not as a plain colour
// value.
TEST(DesignReader, ReadsSystemColoursAndStoredFalse) {
    SampleDesign sample;
    sample.design.backColour = Colour::system(7);
    const QByteArray bytes = sample.write();
    EXPECT_TRUE(bytes.contains(hexBytes("03 07000080")));
    EXPECT_TRUE(bytes.contains(hexBytes("08 00 0A FF FF")));
    const auto d = std::get<PageDesign>(read(bytes));
    EXPECT_TRUE(d.backColour->isSystem());
    EXPECT_EQ(d.backColour->systemIndex(), 7u);
    // The sample's image is stored not visible and stretched. A stored false must come back as
    // false, not as absent.
    EXPECT_EQ(d.controls[3].visible, false);
    EXPECT_EQ(d.controls[3].stretch, true);
}

// At 3 bytes a pixel, a width of 200 gives 600-byte rows, which need no padding. The file is 54 +
// 120 × 600 = 72054 bytes, above 65535, so it reads right only if all four length bytes are used.
TEST(DesignReader, BlockAndPictureLengthsUseAll32Bits) {
    const SampleDesign sample(200, 120); // a 72054-byte bitmap
    const QByteArray bytes = sample.write();
    const std::uint32_t imageBlockLength = le32(bytes, blockStart(bytes, 4));
    EXPECT_GT(imageBlockLength, 65535u);
    const auto d = std::get<PageDesign>(read(bytes));
    EXPECT_EQ(d.controls[3].picture->file.size(), 72054u);
    // The timer block after the large image block is still found. That shows the reader stepped
    // over the image block by its full 32-bit length.
    EXPECT_EQ(d.controls[4].name, QStringLiteral("Timer1"));
}

// The padding is the zero bytes that bring a 3-byte-per-pixel row up to a multiple of 4. Width 1
// gives 3 + 1, width 2 gives 6 + 2, width 3 gives 9 + 3 and width 4 gives 12 + 0.
struct PaddingCase {
    int width;
    int padding;
};

// gtest names each case by width alone, since the padding follows from it.
void PrintTo(const PaddingCase& c, std::ostream* os) {
    *os << c.width;
}

class DesignReaderPadding : public testing::TestWithParam<PaddingCase> {};

TEST_P(DesignReaderPadding, AcceptsZeroPaddingAndRejectsAnyOther) {
    const auto [width, padding] = GetParam();
    const SampleDesign sample(width, 3);
    QByteArray bytes = sample.write();
    const auto d = std::get<PageDesign>(read(bytes));
    const Picture& picture = *d.controls[3].picture;
    // For width 5 and height 3, the stride is 16 and the file is 54 + 3 × 16 = 102 bytes.
    EXPECT_EQ(picture.rowStride(), static_cast<std::size_t>(width * 3 + padding));
    EXPECT_EQ(picture.file.size(), 54u + 3u * picture.rowStride());
    // With no padding there is no byte to spoil, so the case ends after the size checks.
    if (padding == 0)
        return;
    // The last padding byte of the middle row.
    const std::size_t fileAt = recordAt(bytes, 4, 0x02) + 13;
    // Row 0 takes the stride's bytes after the 54-byte headers, and row 1 ends just before 54 + 2
    // × stride. For width 1 that is 54 + 8 − 1 = 61 from the file start.
    const std::size_t at = fileAt + 54 + 2 * picture.rowStride() - 1;
    bytes[static_cast<qsizetype>(at)] = 1;
    const auto result = read(bytes);
    ASSERT_TRUE(std::holds_alternative<DesignError>(result));
    // Any non-zero padding byte is rule 6, reported at that exact byte, so the reader checks
    // padding byte by byte.
    EXPECT_EQ(std::get<DesignError>(result).rule, 6);
    EXPECT_EQ(std::get<DesignError>(result).offset, at);
}

INSTANTIATE_TEST_SUITE_P(RowLengths, DesignReaderPadding,
                         testing::Values(PaddingCase{4, 0}, PaddingCase{1, 1}, PaddingCase{5, 1},
                                         PaddingCase{2, 2}, PaddingCase{6, 2}, PaddingCase{3, 3}));

// One rule broken at one place. `at` finds the place in the written sample and `change`
// breaks it; the error must name that rule and the offset `expected` gives.
struct Breakage {
    const char* name;
    int rule;
    std::function<std::size_t(const QByteArray&)> at;
    std::function<void(QByteArray&, std::size_t)> change;
    // By default the error is expected where the change was made. Length cases override this,
    // because the reader only notices the fault where the length meets the block's end.
    std::function<std::size_t(const QByteArray&, std::size_t)> expected =
        [](const QByteArray&, std::size_t at) { return at; };

    friend void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }
};

// Each helper returns a closure, so a table row holds its place-finder and its change as values.
// These are applied to a freshly written sample.
auto setByte(std::uint8_t value) {
    return [value](QByteArray& b, std::size_t at) {
        b[static_cast<qsizetype>(at)] = static_cast<char>(value);
    };
}
// The delta is added to the little-endian 32-bit field and wraps through uint32. For example, -1
// on a length of 96 stores 95.
auto addTo32(std::int64_t delta) {
    return [delta](QByteArray& b, std::size_t at) {
        put32(b, at, static_cast<std::uint32_t>(le32(b, at) + delta));
    };
}
auto fixed(std::size_t offset) {
    return [offset](const QByteArray&) { return offset; };
}
// Finds the record with this opcode inside the given block and steps plus bytes into it. Plus 1
// lands on the first byte after the opcode.
auto record(int block, std::uint8_t opcode, std::size_t plus = 0) {
    return [=](const QByteArray& b) { return recordAt(b, block, opcode) + plus; };
}
auto endCode(int block) {
    return [block](const QByteArray& b) { return blockEndCode(b, block); };
}
// Offsets count from a block's first byte, which starts its 4-byte length, so blockHead(b, 0) is
// the length field.
auto blockHead(int block, std::size_t plus) {
    return [=](const QByteArray& b) { return blockStart(b, block) + plus; };
}
// The bitmap file of the sample's picture starts 13 bytes after the opcode 0x02.
auto bitmap(std::size_t plus) {
    return record(4, 0x02, 13 + plus);
}

// Rule numbers group the checks. Rule 1 is the file head, 2 the page block, 3 block framing and
// the close byte, 4 the count and ids, 5 records and kinds, and 6 the picture and its bitmap.
const Breakage kBreakages[] = {
    {"magic", 1, fixed(1), setByte(0xCD)},
    {"zero fill", 1, fixed(0x40), setByte(0x01)},
    {"rest size", 1, fixed(0x59), addTo32(1)},
    {"page block id", 2, blockHead(0, 4), setByte(1)},
    {"page block kind", 2, blockHead(0, 13), setByte(0x01)},
    {"page block end code", 2, endCode(0), setByte(0x03)},
    {"page block length one short", 2, blockHead(0, 0), addTo32(-1),
     [](const QByteArray& b, std::size_t) { return blockEndCode(b, 0) - 1; }},
    {"page block length one long", 2, blockHead(0, 0), addTo32(1),
     [](const QByteArray& b, std::size_t) { return blockEndCode(b, 0) - 1; }},
    {"page block length past the end", 2, blockHead(0, 0), addTo32(0x7FFFFF00)},
    {"control block length inside its own field", 3, blockHead(3, 0),
     [](QByteArray& b, std::size_t at) { put32(b, at, 2); }},
    {"control block length one long", 3, blockHead(2, 0), addTo32(1),
     [](const QByteArray& b, std::size_t) { return blockEndCode(b, 2) - 1; }},
    {"control block end code", 3, endCode(1), setByte(0x05)},
    {"last block ends with 03", 3, endCode(5), setByte(0x03)},
    {"early block ends with 02", 3, endCode(2), setByte(0x02)},
    {"close byte", 3, [](const QByteArray& b) { return std::size_t(b.size() - 1); }, setByte(0x05)},
    {"byte after the close byte", 3, [](const QByteArray& b) { return std::size_t(b.size()); },
     [](QByteArray& b, std::size_t) {
         // Appending alone would also break the rest size, which is rule 1. fixRestSize makes the
         // head agree, so only the extra byte is at fault.
         b.append('\0');
         fixRestSize(b);
     }},
    {"count too small", 4, fixed(4), setByte(4),
     [](const QByteArray& b, std::size_t) { return blockEndCode(b, 4); }},
    {"count too large", 4, fixed(4), setByte(6),
     [](const QByteArray& b, std::size_t) { return blockEndCode(b, 5); }},
    {"count zero", 4, fixed(4), setByte(0)},
    {"control id out of order", 4, blockHead(2, 4), setByte(3)},
    {"opcode unknown to the kind", 5, record(1, 0x25), setByte(0x20)},
    {"opcodes not ascending", 5, record(5, 0x08), setByte(0x07)},
    {"page caption without its zero byte", 5,
     [](const QByteArray& b) { return recordAt(b, 0, 0x03) - 1; }, setByte('x')},
    {"block name without its zero byte", 5, blockHead(1, 13), setByte('x')},
    {"boolean neither 00 nor FF", 5, record(4, 0x0A, 1), setByte(0x01)},
    {"font version", 5, record(1, 0x25, 1), setByte(2)},
    {"control kind unknown", 5, blockHead(3, 16), setByte(0x0D)},
    {"picture tag", 6, record(4, 0x02, 5), setByte(0x6D)},
    {"picture T not P + 8", 6, record(4, 0x02, 1), addTo32(1),
     [](const QByteArray&, std::size_t at) { return at; }},
    {"bitmap signature", 6, bitmap(0), setByte('X')},
    {"bitmap file length", 6, bitmap(2), addTo32(1)},
    {"bitmap pixel offset", 6, bitmap(10), setByte(55)},
    {"bitmap header size", 6, bitmap(14), setByte(12)},
    {"bitmap width zero", 6, bitmap(18), [](QByteArray& b, std::size_t at) { put32(b, at, 0); }},
    {"bitmap height negative (top-down)", 6, bitmap(22),
     [](QByteArray& b, std::size_t at) { put32(b, at, static_cast<std::uint32_t>(-2)); }},
    {"bitmap planes", 6, bitmap(26), setByte(2)},
    {"bitmap bits per pixel", 6, bitmap(28), setByte(32)},
    {"bitmap compression", 6, bitmap(30), setByte(1)},
    {"bitmap image size", 6, bitmap(34), addTo32(4)},
    {"bitmap resolution", 6, bitmap(38), setByte(1)},
    {"bitmap rows shorter than the file", 6, bitmap(22),
     [](QByteArray& b, std::size_t at) {
         put32(b, at, 1);       // one row of 12 bytes instead of two
         put32(b, at + 12, 12); // image size
     },
     [](const QByteArray& b, std::size_t) { return recordAt(b, 4, 0x02) + 13 + 2; }},
};

class DesignReaderRules : public testing::TestWithParam<Breakage> {};

TEST_P(DesignReaderRules, NamesTheRuleAndTheOffset) {
    const Breakage& breakage = GetParam();
    const SampleDesign sample;
    QByteArray bytes = sample.write();
    // The place and the expected offset are both found in the unbroken bytes before change edits
    // them, so finders that walk the blocks see them intact.
    const std::size_t at = breakage.at(bytes);
    const std::size_t expected = breakage.expected(bytes, at);
    breakage.change(bytes, at);
    const auto result = read(bytes);
    ASSERT_TRUE(std::holds_alternative<DesignError>(result)) << breakage.name;
    const DesignError& error = std::get<DesignError>(result);
    const QString text = error.toString();
    EXPECT_EQ(error.rule, breakage.rule) << text.toStdString();
    EXPECT_EQ(error.offset, expected) << text.toStdString();
    EXPECT_EQ(error.page, QStringLiteral("FormT"));
    EXPECT_FALSE(error.what.isEmpty());
    // The message begins with the page, the offset in upper-case hex and in decimal, then the
    // rule. A rest-size fault at 0x59 begins "FormT: byte 0x59 (89): rule 1: ".
    EXPECT_TRUE(text.startsWith(QStringLiteral("FormT: byte 0x%1 (%2): rule %3: ")
                                    .arg(QString::number(expected, 16).toUpper())
                                    .arg(expected)
                                    .arg(breakage.rule)))
        << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachRuleBroken, DesignReaderRules, testing::ValuesIn(kBreakages),
                         [](const auto& info) { return caseName(info.param.name); });

// A read that runs past its limit names what it was for and what set the limit. Those words
// are only put together once a read has failed, so each kind of limit is checked in full.
TEST(DesignReader, WordsAReadPastItsLimitInFull) {
    const auto hex = [](std::size_t offset) { return QString::number(offset, 16).toUpper(); };
    const SampleDesign sample;
    const QByteArray whole = sample.write();
    const std::size_t pageBlock = blockStart(whole, 0);
    // Five bytes into control block 1 is the 16-bit length of its name. Setting it to 255 makes
    // the name run past the block's end, and the error points 2 bytes later, where the name
    // starts.
    const std::size_t nameLength = blockStart(whole, 1) + 5;
    // One byte past the 0x01 record's opcode is the caption's 16-bit length. The caption's text
    // follows it, 3 bytes after the opcode.
    const std::size_t caption = recordAt(whole, 3, 0x01);
    const struct {
        const char* name;
        std::function<void(QByteArray&)> change;
        std::size_t offset;
        int rule;
        QString what;
    } cases[] = {
        {"the design ends in the page block's length",
         [&](QByteArray& b) {
             // Cutting the design two bytes into the page block's length field, with the rest size
             // fixed, makes that field the first read that fails.
             b.truncate(static_cast<qsizetype>(pageBlock + 2));
             fixRestSize(b);
         },
         pageBlock, 2,
         QStringLiteral("the page block length at 0x%1 needs 4 bytes, but the design ends at 0x%2")
             .arg(hex(pageBlock), hex(pageBlock + 2))},
        {"a control's name runs past its block", [&](QByteArray& b) { put16(b, nameLength, 255); },
         nameLength + 2, 3,
         QStringLiteral("control block 1 name at 0x%1 needs 257 bytes, but control block 1 ends "
                        "by its length field at 0x%2")
             .arg(hex(nameLength + 2), hex(blockEndCode(whole, 1)))},
        {"a caption runs past its block", [&](QByteArray& b) { put16(b, caption + 1, 255); },
         caption + 3, 3,
         QStringLiteral("the value of record 0x01 at 0x%1 needs 256 bytes, but control block 3 "
                        "ends by its length field at 0x%2")
             .arg(hex(caption + 3), hex(blockEndCode(whole, 3)))},
    };
    // Each case starts from its own copy of the whole design and compares the full what text,
    // since that text is only built after a failure.
    for (const auto& c : cases) {
        QByteArray bytes = whole;
        c.change(bytes);
        const auto result = read(bytes);
        ASSERT_TRUE(std::holds_alternative<DesignError>(result)) << c.name;
        const DesignError& error = std::get<DesignError>(result);
        EXPECT_EQ(error.offset, c.offset) << c.name;
        EXPECT_EQ(error.rule, c.rule) << c.name;
        EXPECT_EQ(error.what, c.what) << c.name;
    }
}

// A cut design is an error at every length, whether or not its rest size was made to match.
TEST(DesignReader, RejectsEveryCutWithoutReadingPastIt) {
    const SampleDesign sample;
    const QByteArray whole = sample.write();
    // The loop tries every length from 0 to one short of the whole, once as cut and once with the
    // rest size fixed. So the rejection cannot rest only on the rest-size check.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        for (bool fix : {false, true}) {
            // A copy of exactly this length, so that a read past it is caught by the sanitizers.
            QByteArray cut(whole.constData(), length);
            if (fix)
                fixRestSize(cut);
            const auto result = read(cut);
            ASSERT_TRUE(std::holds_alternative<DesignError>(result))
                << "length " << length << (fix ? " with its rest size fixed" : "");
            // An error may sit at the end of the cut data but never past it.
            EXPECT_LE(std::get<DesignError>(result).offset, static_cast<std::size_t>(length));
        }
    }
}

// A 5-wide picture has 16-byte rows with one padding byte each. Writing back what was read must
// reproduce that padding exactly.
TEST(DesignReader, ReadsBackWhatItReadByteForByte) {
    const SampleDesign sample(5, 4);
    const QByteArray bytes = sample.write();
    const auto written = writeDesign(std::get<PageDesign>(read(bytes)));
    ASSERT_TRUE(std::holds_alternative<QByteArray>(written));
    EXPECT_EQ(std::get<QByteArray>(written), bytes);
}

} // namespace
