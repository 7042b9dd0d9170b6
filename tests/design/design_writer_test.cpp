// The design writer: records in the order of the kind's table with the undecoded ones in
// their places, and a refusal, naming page, control and value, of what cannot be stored.

#include "design/codepage.h"
#include "design/design_reader.h"
#include "design/design_writer.h"
#include "tests/design/sample_design.h"

#include <functional>
#include <gtest/gtest.h>

using namespace design;
using namespace designtest;

namespace {

// Offsets must rise in the listed opcode order, so undecoded records such as 0x19 sit among the
// decoded ones rather than at the end.
TEST(DesignWriter, PlacesUndecodedRecordsAmongTheOthersByOpcode) {
    const SampleDesign sample;
    const QByteArray bytes = sample.write();
    std::vector<int> opcodes;
    for (std::uint8_t op : {0x01, 0x03, 0x19, 0x1E, 0x23, 0x24, 0x35, 0x40, 0x46})
        opcodes.push_back(static_cast<int>(recordAt(bytes, 0, op)));
    EXPECT_TRUE(std::is_sorted(opcodes.begin(), opcodes.end()));
    // An undecoded record is its opcode plus four bytes, 5 in all. Record 0x27 of control block 3
    // must end right where the FF before the end code begins.
    EXPECT_EQ(recordAt(bytes, 3, 0x27) + 5, blockEndCode(bytes, 3) - 1); // last before FF
}

TEST(DesignWriter, ComputesCountLengthsAndRestSize) {
    const SampleDesign sample;
    const QByteArray bytes = sample.write();
    // Byte 4 is the control count, 5 for the sample's five controls.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[4]), 5);
    // The 32-bit rest size at 0x59 counts every byte from 0x59 to the end.
    EXPECT_EQ(le32(bytes, 0x59), static_cast<std::uint32_t>(bytes.size() - 0x59));
    // The page block ends with end code 01 and each control block but the last with 03. The last
    // block's end code is followed by only the close byte.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(blockEndCode(bytes, 0))]), 1);
    for (int block = 1; block <= 4; ++block)
        EXPECT_EQ(
            static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(blockEndCode(bytes, block))]),
            3);
    EXPECT_EQ(blockEndCode(bytes, 5) + 2, static_cast<std::size_t>(bytes.size()));
}

struct Refusal {
    const char* name;
    std::function<void(PageDesign&)> change;
    const char* says; // a piece of the error text
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

// Where a text is given in full, it reads: page, control, value, then the reason. The other rows
// match a piece of it.
const Refusal kRefusals[] = {
    {"caption outside the code page",
     [](PageDesign& d) { d.controls[0].caption = QStringLiteral("Вопрос ä"); },
     "FormT: Label1: caption \"Вопрос ä\": the character «ä» (U+00E4) has no code page 1251 form"},
    {"page caption outside the code page",
     [](PageDesign& d) { d.caption = QStringLiteral("\U0001F600"); }, "FormT: caption"},
    {"font face outside the code page",
     [](PageDesign& d) { d.controls[1].font->face = QStringLiteral("中"); },
     "FormT: Check1: font face"},
    {"a picture on a label", [](PageDesign& d) { d.controls[0].picture = d.controls[3].picture; },
     "FormT: Label1: a Label stores no picture"},
    {"a rectangle on a timer", [](PageDesign& d) { d.controls[4].rect = TwipsRect{}; },
     "FormT: Timer1: a Timer stores no rectangle"},
    {"an id out of place", [](PageDesign& d) { d.controls[1].id = 7; },
     "FormT: Check1: id 7 stands at place 2"},
    {"a rectangle too wide for 16 bits", [](PageDesign& d) { d.controls[0].rect->width = 40000; },
     "the rectangle value 40000 does not fit in 16 bits"},
    {"an undecoded record the kind lacks",
     [](PageDesign& d) {
         // The sample stores 0x27 on the control in block 3 but not on a Label, so the undecoded
         // opcodes allowed depend on the control's kind.
         d.controls[0].undecoded = {UndecodedRecord{0x27, {}}};
     },
     "opcode 0x27 is no undecoded record of a Label"},
    {"an undecoded record given twice",
     [](PageDesign& d) { d.undecoded.push_back(d.undecoded.front()); },
     "undecoded record 0x19 is given twice"},
    {"a font of another version", [](PageDesign& d) { d.font->version = 2; }, "font version 2"},
    {"a picture that is no bitmap of the stored form",
     [](PageDesign& d) { d.controls[3].picture->file = d.controls[3].picture->file.first(60); },
     "FormT: Image1: picture"},
    {"a picture of another size than said", [](PageDesign& d) { d.controls[3].picture->width = 4; },
     "the picture is said to be 4 x 2, its bitmap file is 3 x 2"},
    {"no controls", [](PageDesign& d) { d.controls.clear(); }, "1 to 255 controls"},
};

class DesignWriterRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(DesignWriterRefusals, SaysWhatCannotBeStored) {
    SampleDesign sample;
    GetParam().change(sample.design);
    // On refusal, writeDesign returns a QString instead of the bytes.
    const auto written = writeDesign(sample.design);
    ASSERT_TRUE(std::holds_alternative<QString>(written)) << GetParam().name;
    EXPECT_TRUE(std::get<QString>(written).contains(QString::fromUtf8(GetParam().says)))
        << std::get<QString>(written).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignWriterRefusals, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return caseName(info.param.name); });

struct CodePageCase {
    const char* text;
    const char* hex;
};

void PrintTo(const CodePageCase& c, std::ostream* os) {
    *os << c.hex;
}

class CodePage1251 : public testing::TestWithParam<CodePageCase> {};

// Each case is checked both ways: encoding must give exactly the listed bytes, and decoding those
// bytes must give the text back.
TEST_P(CodePage1251, ConvertsBothWays) {
    const QString text = QString::fromUtf8(GetParam().text);
    const QByteArray bytes = QByteArray::fromHex(GetParam().hex);
    const auto encoded = toCodePage1251(text);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(encoded));
    EXPECT_EQ(std::get<QByteArray>(encoded), bytes);
    EXPECT_EQ(fromCodePage1251(bytesOf(bytes)), text);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, CodePage1251,
    testing::Values(CodePageCase{"ОК", "CECA"}, CodePageCase{"№", "B9"}, CodePageCase{"ё", "B8"},
                    CodePageCase{"Ё", "A8"}, CodePageCase{"«\"»", "AB22BB"},
                    CodePageCase{"MS Sans Serif", "4D532053616E73205365726966"}),
    [](const auto& info) { return std::string("bytes_") + info.param.hex; });

TEST(CodePage1251Failure, NamesTheFirstCharacterWithoutAForm) {
    // Index 2 is the emoji after the two Cyrillic letters. Only the first character without a form
    // is reported, though ä has none either.
    const auto encoded = toCodePage1251(QStringLiteral("Да\U0001F600 ä"));
    ASSERT_TRUE(std::holds_alternative<Unencodable>(encoded));
    const Unencodable bad = std::get<Unencodable>(encoded);
    EXPECT_EQ(bad.index, 2);
    EXPECT_EQ(bad.character, U'\U0001F600');
    EXPECT_EQ(bad.describe(), QStringLiteral("«\U0001F600» (U+1F600)"));
}

} // namespace
