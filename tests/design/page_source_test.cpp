// Reading page sources: a good one becomes its PageDesign, a wrong key is named.

#include "tests/design/sample_design.h"
#include "tools/design_compiler/page_source.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

using namespace tools;

namespace {

// The file is read afresh for each test. A failed open is only an EXPECT, so the test goes on with
// empty bytes and fails later when parsing.
QByteArray fixtureSource() {
    QFile file(QStringLiteral(QUIZ_DESIGN_FIXTURES_DIR "/FormFixture.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The checks pin the values as the design stores them, such as the font sizes 120000 and 97500,
// not as the source wrote them.
TEST(PageSource, ReadsEveryValueOfThePage) {
    const auto read = readPageSource(fixtureSource(), QStringLiteral("FormFixture.json"));
    ASSERT_TRUE(std::holds_alternative<PageSource>(read)) << std::get<QString>(read).toStdString();
    const auto& source = std::get<PageSource>(read);
    const design::PageDesign& d = source.design;
    EXPECT_EQ(d.name, QStringLiteral("FormFixture"));
    EXPECT_EQ(d.pageGuid.toString(), QStringLiteral("{0F6D6B41-2C1E-4B7A-9E51-4D3C2B1A0F99}"));
    EXPECT_EQ(d.kindGuid, design::kFormKindGuid);
    EXPECT_EQ(d.backColour, design::Colour::system(12));
    EXPECT_EQ(d.font->size, 120000u);
    ASSERT_EQ(d.undecoded.size(), 2u);
    EXPECT_EQ(d.undecoded[0], (design::UndecodedRecord{0x19, {0x01, 0x00, 0x42, 0x00}}));
    ASSERT_EQ(d.controls.size(), 4u);
    EXPECT_EQ(d.controls[0].font, std::nullopt);
    EXPECT_EQ(d.controls[0].backColour, std::nullopt);
    EXPECT_EQ(d.controls[1].caption, QStringLiteral("\"ёж\""));
    EXPECT_EQ(d.controls[1].font->size, 97500u);
    EXPECT_EQ(d.controls[2].visible, false);
    EXPECT_EQ(d.controls[3].interval, 1);
    // Pictures are listed apart from the design, each with its control's index and SVG name.
    // Control 2 is the image.
    ASSERT_EQ(source.pictures.size(), 1u);
    EXPECT_EQ(source.pictures[0].control, 2u);
    EXPECT_EQ(source.pictures[0].svg, QStringLiteral("two-bands.svg"));
}

struct BadSource {
    const char* name;
    std::function<void(QJsonObject&)> change;
    const char* says;
};

void PrintTo(const BadSource& c, std::ostream* os) {
    *os << c.name;
}

// Qt JSON containers hand out copies, so a control is changed by taking it out, editing it and
// writing the whole array back into the page.
QJsonObject control(const QJsonObject& page, int i) {
    return page["controls"].toArray()[i].toObject();
}

void setControl(QJsonObject& page, int i, const QJsonObject& c) {
    QJsonArray controls = page["controls"].toArray();
    controls[i] = c;
    page["controls"] = controls;
}

// Turns a change to one control into a change to the page, so the table rows below can edit a
// control directly.
template <typename F> std::function<void(QJsonObject&)> inControl(int i, F f) {
    return [=](QJsonObject& page) {
        QJsonObject c = control(page, i);
        f(c);
        setControl(page, i, c);
    };
}

// Each expected error names a key path, such as controls[1] (Check1).interval, giving the index,
// the control's name and the key.
const BadSource kBadSources[] = {
    {"no name", [](QJsonObject& p) { p.remove("name"); }, "key \"name\": missing"},
    {"a colour without &H", [](QJsonObject& p) { p["backColour"] = "#FF00FF"; },
     "key \"backColour\": \"#FF00FF\" is not a colour"},
    {"a short GUID", [](QJsonObject& p) { p["pageGuid"] = "{1234}"; }, "key \"pageGuid\""},
    {"an unknown page key", [](QJsonObject& p) { p["colour"] = "&H00000000"; },
     "key \"colour\": not a key of a page"},
    {"a key of another kind", inControl(1, [](QJsonObject& c) { c["interval"] = 1; }),
     "key \"controls[1] (Check1).interval\": not a key of a CheckBox"},
    {"an id out of place", inControl(2, [](QJsonObject& c) { c["id"] = 7; }),
     "key \"controls[2] (Image1).id\": is 7, but the control stands at place 3"},
    {"an unknown kind", inControl(0, [](QJsonObject& c) { c["kind"] = "Button"; }),
     "key \"controls[0] (Command1).kind\": \"Button\""},
    {"a rectangle outside 16 bits",
     inControl(0,
               [](QJsonObject& c) {
                   // The width of 40000 is rejected when the source is read, and the error gives
                   // the path down to rect.width.
                   QJsonObject r = c["rect"].toObject();
                   r["width"] = 40000;
                   c["rect"] = r;
               }),
     "key \"controls[0] (Command1).rect.width\": expected a whole number"},
    {"a font size that is no number",
     inControl(1,
               [](QJsonObject& c) {
                   QJsonObject f = c["font"].toObject();
                   f["points"] = "12";
                   c["font"] = f;
               }),
     "key \"controls[1] (Check1).font.points\""},
    {"undecoded bytes that are not four",
     [](QJsonObject& p) {
         p["undecoded"] = QJsonArray{QJsonObject{{"opcode", "0x19"}, {"bytes", "01 00 42"}}};
     },
     "key \"undecoded[0].bytes\": \"01 00 42\" is not four bytes"},
    {"a picture without its size",
     inControl(2,
               [](QJsonObject& c) {
                   // A picture needs its size next to the SVG name, and width is the first missing
                   // key reported.
                   c["picture"] = QJsonObject{{"svg", "x.svg"}};
               }),
     "key \"controls[2] (Image1).picture.width\": missing"},
};

class PageSourceErrors : public testing::TestWithParam<BadSource> {};

TEST_P(PageSourceErrors, NameTheFileAndTheKey) {
    QJsonObject page = QJsonDocument::fromJson(fixtureSource()).object();
    GetParam().change(page);
    // The page is changed, turned back into JSON text and read as Form99.json, the name every
    // error must start with.
    const auto read = readPageSource(QJsonDocument(page).toJson(), QStringLiteral("Form99.json"));
    ASSERT_TRUE(std::holds_alternative<QString>(read)) << GetParam().name;
    const QString error = std::get<QString>(read);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Form99.json: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().says))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, PageSourceErrors, testing::ValuesIn(kBadSources),
                         [](const auto& info) { return designtest::caseName(info.param.name); });

TEST(PageSource, RejectsTextThatIsNoJson) {
    // JSON cut off partway is rejected before any key is checked, and the error gives a byte
    // position.
    const auto read = readPageSource("{\"name\": ", QStringLiteral("Form99.json"));
    ASSERT_TRUE(std::holds_alternative<QString>(read));
    EXPECT_TRUE(std::get<QString>(read).startsWith(QStringLiteral("Form99.json: byte ")));
}

} // namespace
