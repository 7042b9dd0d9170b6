// The designs the build compiled: the page designs built into the program and the test's
// own fixture page. Each reads and writes back byte for byte, the listing gives the figures
// the pages must have, and the program finds each design by name.

#include "design/design_catalog.h"
#include "design/design_reader.h"
#include "design/design_writer.h"
#include "tests/design/sample_design.h"
#include "tools/design_compiler/design_listing.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <gtest/gtest.h>
#include <map>

using namespace design;

namespace {

struct DesignFile {
    QString name;
    QByteArray bytes;
};

std::vector<DesignFile> designsIn(const char* dir) {
    std::vector<DesignFile> designs;
    const QDir folder(QString::fromUtf8(dir));
    for (const QString& entry : folder.entryList({QStringLiteral("*.design")}, QDir::Files)) {
        QFile file(folder.filePath(entry));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << entry.toStdString();
        designs.push_back({entry.chopped(7), file.readAll()});
    }
    return designs;
}

void expectRoundTrip(const DesignFile& design) {
    const auto read = readDesign(designtest::bytesOf(design.bytes), design.name);
    ASSERT_TRUE(std::holds_alternative<PageDesign>(read))
        << std::get<DesignError>(read).toString().toStdString();
    EXPECT_EQ(std::get<PageDesign>(read).name, design.name);
    const auto written = writeDesign(std::get<PageDesign>(read));
    ASSERT_TRUE(std::holds_alternative<QByteArray>(written))
        << std::get<QString>(written).toStdString();
    EXPECT_TRUE(std::get<QByteArray>(written) == design.bytes)
        << design.name.toStdString() << " does not write back byte for byte";
}

TEST(CompiledDesigns, EveryPageDesignReadsAndWritesBackByteForByte) {
    const auto designs = designsIn(QUIZ_DESIGNS_DIR);
    if (designs.empty())
        GTEST_SKIP() << "no page design is built yet";
    for (const auto& design : designs)
        expectRoundTrip(design);
}

struct Expected {
    int controlBlocks;
    std::uint64_t length;
    std::uint32_t pageBlockLength;
};

// The figures that follow from the pages' contents and picture sizes.
const std::map<QString, Expected> kExpected{
    {"Form1", {7, 922181, 96}},   {"Form2", {7, 669343, 70}},   {"Form3", {7, 634285, 70}},
    {"Form4", {5, 480564, 74}},   {"Form5", {7, 920213, 70}},   {"Form6", {7, 737133, 70}},
    {"Form7", {7, 583902, 70}},   {"Form8", {7, 574305, 70}},   {"Form9", {7, 2793348, 70}},
    {"Form10", {7, 378474, 72}},  {"Form11", {7, 701279, 72}},  {"Form12", {7, 750520, 73}},
    {"Form13", {7, 750727, 73}},  {"Form14", {7, 1700184, 73}}, {"Form15", {7, 221183, 73}},
    {"Form16", {7, 1180358, 73}}, {"Form17", {7, 2412948, 73}}, {"Form18", {5, 230976, 69}},
};

TEST(CompiledDesigns, ListingGivesEachPagesFigures) {
    const auto designs = designsIn(QUIZ_DESIGNS_DIR);
    if (designs.empty())
        GTEST_SKIP() << "no page design is built yet";
    std::vector<tools::ListingRow> rows;
    for (const auto& design : designs) {
        const auto listed = tools::listDesign(designtest::bytesOf(design.bytes), design.name);
        ASSERT_TRUE(std::holds_alternative<tools::ListingRow>(listed));
        const auto& row = std::get<tools::ListingRow>(listed);
        ASSERT_TRUE(kExpected.contains(row.page)) << row.page.toStdString();
        const Expected& e = kExpected.at(row.page);
        EXPECT_EQ(row.controlBlocks, e.controlBlocks) << row.page.toStdString();
        EXPECT_EQ(row.length, e.length) << row.page.toStdString();
        EXPECT_EQ(row.pageBlockLength, e.pageBlockLength) << row.page.toStdString();
        // Every design is its bitmap files plus a few hundred bytes of the rest.
        EXPECT_GT(row.bitmapBytes, 0u);
        EXPECT_LT(row.length - row.bitmapBytes, 1000u);
        rows.push_back(row);
    }
    if (rows.size() == kExpected.size()) {
        std::uint64_t length = 0, bitmaps = 0;
        for (const auto& r : rows) {
            length += r.length;
            bitmaps += r.bitmapBytes;
        }
        EXPECT_EQ(length, 16641923u);
        EXPECT_EQ(bitmaps, 16630652u);
        EXPECT_TRUE(tools::formatListing(rows).contains(QStringLiteral("16641923")));
    }
}

TEST(CompiledDesigns, ProgramHoldsEachDesignCompressed) {
    const auto designs = designsIn(QUIZ_DESIGNS_DIR);
    if (designs.empty())
        GTEST_SKIP() << "no page design is built yet";
    for (const auto& design : designs) {
        EXPECT_TRUE(storedDesign(design.name) == design.bytes) << design.name.toStdString();
        // Held unpacked, the designs would stay in memory for the whole run.
        const QResource resource(QStringLiteral(":/designs/%1.design").arg(design.name));
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::ZstdCompression)
            << design.name.toStdString();
    }
    EXPECT_TRUE(storedDesign(u"Form99").isEmpty());
}

TEST(CompiledDesigns, ListingTableHasTotals) {
    const std::vector<tools::ListingRow> rows{{"Form10", 7, 378474, 72, 377854},
                                              {"Form9", 7, 2793348, 70, 2792726}};
    const QStringList lines = tools::formatListing(rows).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Form9 "))); // in page-number order
    EXPECT_EQ(lines[3].split(u' ', Qt::SkipEmptyParts),
              (QStringList{"total", "2", "pages", "3171822", "3170580"}));
}

// The fixture page went through the whole road: its source was read, its picture rendered
// and its design written by the build's own compiler.
TEST(CompiledFixture, CompilerBuildsTheFixturePage) {
    const auto designs = designsIn(QUIZ_FIXTURE_DESIGNS_DIR);
    ASSERT_EQ(designs.size(), 1u);
    expectRoundTrip(designs[0]);
    const auto design =
        std::get<PageDesign>(readDesign(designtest::bytesOf(designs[0].bytes), designs[0].name));
    EXPECT_EQ(design.caption, QStringLiteral("Вопрос№1"));
    EXPECT_EQ(design.kindGuid, kFormKindGuid);
    const Picture& picture = *design.controls[2].picture;
    ASSERT_EQ(picture.width, 5);
    ASSERT_EQ(picture.height, 4);
    ASSERT_EQ(picture.rowStride(), 16u);
    const auto rows = picture.rows();
    // Bottom-up: the first stored row is the blue band, the last the red one; one zero of
    // padding ends each row.
    EXPECT_EQ(rows[0], 0xFF);
    EXPECT_EQ(rows[1], 0x00);
    EXPECT_EQ(rows[2], 0x00);
    EXPECT_EQ(rows[15], 0x00);
    EXPECT_EQ(rows[3 * 16 + 0], 0x00);
    EXPECT_EQ(rows[3 * 16 + 2], 0xFF);
}

} // namespace
