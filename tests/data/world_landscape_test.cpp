// The landscape pictures as written: they tile, have water and heights in
// sensible measure, and the start point is dry ground with a view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/data/world_bmp.h"
#include "tools/world/world.h"

namespace fs = std::filesystem;

namespace {

class WorldLandscape : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = new fs::path(fs::temp_directory_path() / ("gloomwake-landscape-" + std::to_string(getpid())));
        GenerateLandscape({(*root / "data").string(), (*root / "previews").string()});
        heights = new Canvas(ReadWorldBmp((*root / "data" / "lhm.bmp").string()));
        colours = new Canvas(ReadWorldBmp((*root / "data" / "lcm.bmp").string()));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root);
        delete root, delete heights, delete colours;
    }
    // Height byte of map row r, column c (wrapped): picture row r from the top.
    static int H(int r, int c) { return heights->at(c & 2047, r & 2047).b; }

    static fs::path* root;
    static Canvas* heights;
    static Canvas* colours;
};
fs::path* WorldLandscape::root = nullptr;
Canvas* WorldLandscape::heights = nullptr;
Canvas* WorldLandscape::colours = nullptr;

TEST_F(WorldLandscape, BothMapsAre2048SquareAndHeightIsGrey) {
    ASSERT_EQ(heights->width, 2048);
    ASSERT_EQ(heights->height, 2048);
    ASSERT_EQ(colours->width, 2048);
    ASSERT_EQ(colours->height, 2048);
    for (const Rgb& p : heights->pixels) {
        ASSERT_EQ(p.r, p.b);
        ASSERT_EQ(p.g, p.b);
    }
}

TEST_F(WorldLandscape, HeightsAndColoursTileWithoutASeam) {
    // Steps across the wrap (column 2047 to 0, row 2047 to 0) must look like
    // the steps inside the map: no larger, and no larger on average.
    struct Direction {
        const char* name;
        int dr, dc;
    };
    for (const Direction d : {Direction{"across columns", 0, 1}, Direction{"across rows", 1, 0}}) {
        int insideMax = 0, wrapMax = 0;
        long insideSum = 0, wrapSum = 0, colourInside = 0, colourWrap = 0;
        for (int i = 0; i < 2048; ++i) {
            const int r0 = d.dr ? 2047 : i, c0 = d.dc ? 2047 : i;  // the last line before the wrap
            const int w = std::abs(H(r0, c0) - H(r0 + d.dr, c0 + d.dc));
            const int r1 = d.dr ? 1023 : i, c1 = d.dc ? 1023 : i;  // a line in the middle
            const int m = std::abs(H(r1, c1) - H(r1 + d.dr, c1 + d.dc));
            wrapMax = std::max(wrapMax, w), insideMax = std::max(insideMax, m);
            wrapSum += w, insideSum += m;
            const Rgb a = colours->at(c0 & 2047, r0 & 2047), b = colours->at((c0 + d.dc) & 2047, (r0 + d.dr) & 2047);
            const Rgb e = colours->at(c1, r1), f = colours->at(c1 + d.dc, r1 + d.dr);
            colourWrap += std::abs(a.g - b.g), colourInside += std::abs(e.g - f.g);
        }
        EXPECT_LE(wrapMax, std::max(insideMax, 6)) << d.name;
        EXPECT_LT(wrapSum, insideSum * 2 + 2048) << d.name;
        EXPECT_LT(colourWrap, colourInside * 2 + 2048) << d.name;
    }
}

TEST_F(WorldLandscape, HasLakesHillsAndFewPeaks) {
    long under = 0, high = 0;
    int highest = 0;
    for (const Rgb& p : heights->pixels) {
        under += p.b < 48;
        high += p.b > 220;
        highest = std::max<int>(highest, p.b);
    }
    const double cells = 2048.0 * 2048.0;
    EXPECT_GT(under / cells, 0.10);
    EXPECT_LT(under / cells, 0.35);
    EXPECT_GE(highest, 230);
    EXPECT_LT(high / cells, 0.02);
}

TEST_F(WorldLandscape, StartIsDryGroundLookingOverOpenLand) {
    const int start = H(1024, 1024);
    EXPECT_GT(start, 48);
    // The eye is 3.5 units (14 height bytes) above the ground: nothing just
    // ahead, toward increasing columns, rises up to it.
    for (int side = -3; side <= 3; ++side)
        for (int d = 1; d <= 40; ++d) ASSERT_LT(H(1024 + side * d / 6, 1024 + d), start + 14) << side << " " << d;
}

}  // namespace
