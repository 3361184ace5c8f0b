// The maps built from the pictures, the cell normals and the three samplers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <unistd.h>

#include "terrain/height_bounds.h"
#include "terrain/terrain.h"
#include "tests/terrain/terrain_fixture.h"

namespace {

uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

TerrainCell& Cell(int row, int col) { return TerrainMap[(row & TerrainMask) * TerrainSize + (col & TerrainMask)]; }

// Flat ground at height byte 40, grey, with a few hand-placed features.
class HandMadeTerrain : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BuildTestTerrain([](int, int) { return uint8_t(40); }, [](int, int) { return 0x808080u; });
    }
    // Changes a height the way an explosion does: byte, then the normals around it.
    static void SetHeight(int row, int col, uint8_t h) {
        Cell(row, col).height = h;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) ComputeCellNormal(row + dr, col + dc);
    }
};

TEST_F(HandMadeTerrain, HeightIsExactAtCellsAndWrapsAround) {
    SetHeight(100, 300, 200);
    SetHeight(2047, 5, 255);
    SetHeight(0, 5, 1);
    struct Case {
        float x, y, expected;
    } cases[] = {
        {100.0f, 300.0f, 50.0f},           // byte 200 at its own position
        {2047.0f, 5.0f, 63.75f},           // the highest ground there is
        {2047.5f, 5.0f, (255 + 1) / 8.0f},  // halfway from the last row to row 0
        {-0.5f, 5.0f, (255 + 1) / 8.0f},   // the same place seen from the other side
        {100.0f, 300.5f, (200 + 40) / 8.0f},
        {100.0f + 2048.0f, 300.0f - 4096.0f, 50.0f},
        {10.0f, 10.0f, 10.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(SampleHeight(c.x, c.y), c.expected) << c.x << ", " << c.y;
    for (float x : {3.3f, 100.75f, 2047.2f})
        EXPECT_EQ(SampleHeight(x + 2048.0f, 299.6f), SampleHeight(x, 299.6f));
    SetHeight(100, 300, 40);
    SetHeight(2047, 5, 40);
    SetHeight(0, 5, 40);
}

TEST_F(HandMadeTerrain, ColourIsTruncatedPerChannel) {
    Cell(500, 600) = {0, 10, 255, 40};
    Cell(500, 601) = {255, 11, 0, 40};
    uint32_t halfway = SampleColour(500.0f, 600.5f);
    EXPECT_EQ(halfway & 0xFF, 127u);       // 127.5, not rounded up
    EXPECT_EQ(halfway >> 8 & 0xFF, 10u);   // 10.5
    EXPECT_EQ(halfway >> 16 & 0xFF, 127u);
    EXPECT_EQ(SampleColour(500.0f, 600.0f), 0xFF0A00u);
    Cell(500, 600) = Cell(500, 601) = {0x80, 0x80, 0x80, 40};
}

TEST_F(HandMadeTerrain, NormalsOfFlatAndTiltedGround) {
    Vec4 flat = SampleNormal(1000.3f, 77.8f);
    EXPECT_EQ(flat.x, 0.0f);
    EXPECT_EQ(flat.y, 0.0f);
    EXPECT_NEAR(flat.z, 1.0f, 1e-6f);

    // A neighbour 4 bytes higher in +x tilts the cell's normal toward -x.
    SetHeight(801, 900, 44);
    const Vec4& tilted = TerrainNormals[800 * TerrainSize + 900];
    EXPECT_LT(tilted.x, -0.3f);
    EXPECT_EQ(tilted.y, 0.0f);
    EXPECT_GT(tilted.z, 0.5f);
    EXPECT_NEAR(tilted.x * tilted.x + tilted.y * tilted.y + tilted.z * tilted.z, 1.0f, 1e-5f);
    EXPECT_EQ(tilted.w, 0.0f);
    Vec4 sampled = SampleNormal(800.0f, 900.0f);
    EXPECT_LT(sampled.x, -0.3f);
    SetHeight(801, 900, 40);
    EXPECT_EQ(TerrainNormals[800 * TerrainSize + 900].x, 0.0f);
}

TEST(TerrainBuild, MapRowZeroIsTheTopOfThePictures) {
    // Height and blue mark the picture row, green the column.
    BuildTestTerrain([](int row, int) { return uint8_t(row * 7); },
                     [](int row, int col) { return uint32_t(row & 0xFF) | uint32_t(col & 0xFF) << 8 | 0x420000u; });
    for (int row : {0, 1, 1000, 2047})
        for (int col : {0, 3, 2047}) {
            const TerrainCell& c = Cell(row, col);
            EXPECT_EQ(c.blue, row & 0xFF);
            EXPECT_EQ(c.green, col & 0xFF);
            EXPECT_EQ(c.red, 0x42);
            EXPECT_EQ(c.height, uint8_t(row * 7));
        }
}

// The builder computes its normals four cells at a time; each must equal what
// ComputeCellNormal gives for that cell alone, bit for bit, wrapped edges too.
TEST(TerrainBuild, BuiltNormalsEqualSingleCellNormals) {
    BuildTestTerrain(VariedHeight, VariedColour);
    for (int row : {0, 1, 17, 640, 2046, 2047})
        for (int col = 0; col < TerrainSize; ++col) {
            Vec4 built = TerrainNormals[row * TerrainSize + col];
            ComputeCellNormal(row, col);
            const Vec4& single = TerrainNormals[row * TerrainSize + col];
            ASSERT_EQ(std::memcmp(&built, &single, sizeof(Vec4)), 0)
                << "cell " << row << ", " << col << ": " << built.x << " " << single.x;
        }
    // Neither the heights nor the colours of the pictures' green and red are mixed up.
    EXPECT_EQ(Cell(5, 9).height, VariedHeight(5, 9));
    EXPECT_EQ(FloatBits(SampleHeight(5.0f, 9.0f)), FloatBits(VariedHeight(5, 9) * 0.25f));
}

// The highest height byte of the blocks covering a box of cells, the slow way.
int BlockAlignedMax(int firstRow, int lastRow, int firstCol, int lastCol) {
    const int side = 1 << HeightBlockShift;
    int most = 0;
    for (int r = firstRow & -side; r < (lastRow & -side) + side; ++r)
        for (int c = firstCol & -side; c < (lastCol & -side) + side; ++c)
            most = Cell(r, c).height > most ? Cell(r, c).height : most;
    return most;
}

// The renderer skips stretches of ground by these maxima: each must cover its
// whole block, across the map's wrap-around, and follow changed cells.
TEST(TerrainBuild, BlockMaximaFollowTheGround) {
    BuildTestTerrain(VariedHeight, VariedColour);
    struct Box {
        int firstRow, lastRow, firstCol, lastCol;
    } boxes[] = {{0, 0, 0, 0},          {5, 6, 9, 10},          {3, 12, 1000, 1013},
                 {-3, 2, 2045, 2050},   {2046, 2049, -9, -1},  {-4100, -4090, 6150, 6160}};
    for (const Box& b : boxes)
        EXPECT_EQ(MaxHeightByte(b.firstRow, b.lastRow, b.firstCol, b.lastCol),
                  BlockAlignedMax(b.firstRow, b.lastRow, b.firstCol, b.lastCol))
            << b.firstRow << ".." << b.lastRow << " x " << b.firstCol << ".." << b.lastCol;

    // A spike raised and then dug away again, as explosions change cells.
    const int row = 2047, col = 1301;  // next to the wrapped edge
    Cell(row, col).height = 255;
    ComputeCellNormal(row + 1, col);  // a neighbour's refresh covers the cell too
    EXPECT_EQ(MaxHeightByte(-1, -1, col, col), 255);
    for (int r = row - 8; r <= row + 8; ++r)
        for (int c = col - 8; c <= col + 8; ++c) Cell(r, c).height = 0;
    for (int r = row - 8; r <= row + 8; ++r)
        for (int c = col - 8; c <= col + 8; ++c) ComputeCellNormal(r, c);
    EXPECT_EQ(MaxHeightByte(row, row, col, col), 0);
    EXPECT_EQ(MaxHeightByte(row - 8, row + 8, col - 8, col + 8), BlockAlignedMax(row - 8, row + 8, col - 8, col + 8));
}

// The message goes to standard output; the death test reads standard error.
void MessageOnStderr() {
    dup2(2, 1);
    BuildTerrain();
}

TEST(TerrainBuildDeathTest, PicturesOfTheWrongSizeStopTheGame) {
    struct Case {
        int width, height;
        bool colourWrong;
    } cases[] = {{2048, 2047, true}, {1024, 2048, false}, {2049, 2048, true}};
    for (const Case& c : cases) {
        TestPicture good(TerrainSize, TerrainSize, [](int, int) { return 0u; });
        TestPicture bad(c.width, c.height, [](int, int) { return 0u; });
        TerrainColourImage = c.colourWrong ? &bad.image : &good.image;
        TerrainHeightImage = c.colourWrong ? &good.image : &bad.image;
        EXPECT_EXIT(MessageOnStderr(), ::testing::ExitedWithCode(1),
                    c.colourWrong ? "colour picture data/lcm.bmp" : "height picture data/lhm.bmp");
    }
    TerrainColourImage = TerrainHeightImage = nullptr;
    EXPECT_EXIT(MessageOnStderr(), ::testing::ExitedWithCode(1), "not loaded");
}

}  // namespace
