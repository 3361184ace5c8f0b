// The colour difference and the table the data generator builds from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/colour/ciede2000.h"
#include "tools/colour/colour_table.h"
#include "tools/generator.h"

// The generator step under test. StepWritesTheTableBytes passes the same scratch folder as both of
// its two paths.
void GenerateColorTable(const GeneratorContext& context);

namespace {

// Published CIEDE2000 test pairs (Sharma, Wu and Dalal): L a b, L a b, dE.
// They cover hue wrap-around, the mean-hue branches, neutral colours and the
// rotation term.
const double ReferencePairs[34][7] = {
    {50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425},
    {50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615},
    {50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412},
    {50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669},
    {50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461},
    {50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065},
    {50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492},
    {50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977},
    {50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030},
    {50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000},
    {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
    {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
    {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
    {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
    {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
    {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
    {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
    {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
    {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
    {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
};

// The tolerance of 0.00005 is half a unit in the fourth decimal, the precision of the reference
// values. Each pair is checked in both argument orders, so the result must be symmetric. The lower
// bound may exceed the full difference only by 1e-12 of rounding.
TEST(Ciede2000, MatchesPublishedPairsBothWaysAndIsBoundedFromBelow) {
    for (const auto& p : ReferencePairs) {
        const Lab first{p[0], p[1], p[2]}, second{p[3], p[4], p[5]};
        SCOPED_TRACE(testing::Message() << p[0] << " " << p[1] << " " << p[2] << " / " << p[3] << " " << p[4] << " "
                                        << p[5]);
        EXPECT_NEAR(Ciede2000(first, second), p[6], 0.00005);
        EXPECT_NEAR(Ciede2000(second, first), p[6], 0.00005);
        EXPECT_LE(Ciede2000LowerBound(first, second), Ciede2000(first, second) + 1e-12);
    }
}

// Each case must land within 0.01 on every component. Mid grey 128 gives L 53.59 with zero a and
// b.
TEST(Ciede2000, SrgbToLabHitsWhiteBlackAndPrimaries) {
    struct Case {
        double red, green, blue, L, a, b;
    };
    // sRGB under D65 (CIE 1976 L*a*b*), to two decimals.
    const Case cases[] = {
        {255, 255, 255, 100.0, 0.0, 0.0}, {0, 0, 0, 0.0, 0.0, 0.0},        {128, 128, 128, 53.59, 0.0, 0.0},
        {255, 0, 0, 53.24, 80.09, 67.20}, {0, 255, 0, 87.73, -86.18, 83.18}, {0, 0, 255, 32.30, 79.19, -107.86},
    };
    for (const Case& c : cases) {
        const Lab lab = SrgbToLab(c.red, c.green, c.blue);
        SCOPED_TRACE(testing::Message() << c.red << "," << c.green << "," << c.blue);
        EXPECT_NEAR(lab.L, c.L, 0.01);
        EXPECT_NEAR(lab.a, c.a, 0.01);
        EXPECT_NEAR(lab.b, c.b, 0.01);
    }
}

// The table is built once, on the heap, for the whole suite, and deleted after the last test.
// Every test shares this one build, so a test must only read it.
class GeneratedTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { build = new ColourTableBuild(BuildColourTable()); }
    static void TearDownTestSuite() { delete build; }
    static ColourTableBuild* build;
};
ColourTableBuild* GeneratedTable::build;

// Index 0 must be the plain clear cell: a space glyph, zero high byte and attribute 0. The cell at
// the top index, 262143, must look exactly white in Lab.
TEST_F(GeneratedTable, BlackIsTheClearCellAndWhiteIsWhite) {
    const ConsoleCell black = build->cells[0];
    EXPECT_EQ(black.character, 0x20);
    EXPECT_EQ(black.characterHigh, 0);
    EXPECT_EQ(black.attributes, 0);
    const Lab white = LabOfCell(build->cells[262143]);
    EXPECT_NEAR(white.L, 100.0, 1e-6);
    EXPECT_NEAR(white.a, 0.0, 1e-6);
    EXPECT_NEAR(white.b, 0.0, 1e-6);
}

// The mean colour difference over the table must be at most 4.8, and its 95th percentile at most
// 9.3. The percentile can never exceed the maximum.
TEST_F(GeneratedTable, QualityWithinTarget) {
    EXPECT_LE(build->mean, 4.8);
    EXPECT_LE(build->p95, 9.3);
    EXPECT_LE(build->p95, build->max);
}

// Against a plain search over every raw cell there is (all five glyphs, all
// 256 attributes, no merging of equal looks, no pruning) for a spread of
// colours: the table's choice must be as good, and its recorded difference
// must be that of the cell it stores.
TEST_F(GeneratedTable, EachChoiceIsTheBestOfEveryCell) {
    // Five glyphs times 256 attributes gives 1280 candidate looks, which are compared with no
    // shortcuts.
    const uint8_t glyphs[] = {0x20, 0xB0, 0xB1, 0xB2, 0xDB};
    std::vector<Lab> looks;
    for (uint8_t glyph : glyphs)
        for (int attribute = 0; attribute < 256; ++attribute)
            looks.push_back(LabOfCell({glyph, 0, uint16_t(attribute)}));
    // Steps by 997 from index 1, checking 263 indices spread over the whole table.
    for (int index = 1; index < 262144; index += 997) {
        SCOPED_TRACE(index);
        const ConsoleCell cell = build->cells[index];
        const Lab colour = LabOfColourIndex(index);
        double best = 1e9;
        for (const Lab& look : looks) best = std::min(best, Ciede2000(colour, look));
        // A stored cell must use only the plain search's inputs: a zero high byte, an attribute
        // below 256 and one of the five glyphs.
        EXPECT_EQ(cell.characterHigh, 0);
        EXPECT_LT(cell.attributes, 256);
        EXPECT_NE(std::find(std::begin(glyphs), std::end(glyphs), cell.character), std::end(glyphs));
        // The recorded difference must be exactly the one recomputed from the stored cell. It must
        // also match the best exhaustive result to within 1e-12.
        EXPECT_DOUBLE_EQ(build->difference[index], Ciede2000(colour, LabOfCell(cell)));
        EXPECT_NEAR(build->difference[index], best, 1e-12);
    }
}

// The scratch folder name carries the process id, so parallel runs do not collide. Standard output
// is captured to check the step's summary line.
TEST_F(GeneratedTable, StepWritesTheTableBytes) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gloomwake_colour_step_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    testing::internal::CaptureStdout();
    GenerateColorTable({folder.string(), folder.string()});
    const std::string said = testing::internal::GetCapturedStdout();
    std::ifstream in(folder / "color.obu", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The folder is removed before any assertion, so a failing ASSERT cannot leave it behind.
    std::filesystem::remove_all(folder);

    // An rfind at position 0 tests only whether the output starts with the summary prefix.
    EXPECT_EQ(said.rfind("colour table: dE2000 mean ", 0), 0u) << said;
    // 262144 cells at 4 bytes each make 1048576 bytes.
    ASSERT_EQ(bytes.size(), 1048576u);
    for (size_t i = 0; i < build->cells.size(); ++i) {
        const ConsoleCell cell = build->cells[i];
        // Each cell is written as character, characterHigh, then the 16-bit attributes low byte
        // first.
        const uint8_t expected[4] = {cell.character, cell.characterHigh, uint8_t(cell.attributes),
                                     uint8_t(cell.attributes >> 8)};
        ASSERT_EQ(0, std::memcmp(&bytes[i * 4], expected, 4)) << "cell " << i;
    }
}

}  // namespace
