// The terrain renderer: what it paints on simple ground, and that the game's
// renderer matches the plain step-by-step renderer bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "shell/config.h"
#include "terrain/reference/render_reference.h"
#include "terrain/terrain.h"
#include "tests/terrain/terrain_fixture.h"

namespace {

Vec4 Heading(float h) { return {-std::sin(h), std::cos(h), 0.0f, 0.0f}; }

// Both renderers, one view, one size: every byte of the four buffers equal,
// nothing written outside them.
void ExpectSamePicture(int width, int height, int viewDist, Vec4 eye, Vec4 dir, float water, bool nearSprites) {
    Settings.view_dist = viewDist;
    Settings.waterlevel = water;
    const float clear = viewDist + 2.0f;
    TestScreen expected(width, height, clear), actual(width, height, clear);
    // Something already drawn nearer than the terrain in a few pixels.
    if (nearSprites)
        for (int i = 0; i < width * height; i += 7) expected.depthPixels[i] = actual.depthPixels[i] = 2.0f + i % 23;

    expected.Use();
    RenderTerrainReference(eye, dir);
    actual.Use();
    RenderTerrain(eye, dir);

    auto where = [&] {
        return ::testing::Message() << width << "x" << height << " view " << viewDist << " eye " << eye.x << ","
                                    << eye.y << "," << eye.z << " dir " << dir.x << "," << dir.y << " water " << water;
    };
    ASSERT_TRUE(actual.GuardsIntact(clear)) << where();
    ASSERT_TRUE(expected.GuardsIntact(clear)) << where();
    for (int i = 0; i < width * height; ++i) {
        ASSERT_EQ(std::memcmp(&expected.depthPixels[i], &actual.depthPixels[i], 4), 0)
            << where() << " depth at " << i << ": " << expected.depthPixels[i] << " vs " << actual.depthPixels[i];
        ASSERT_EQ(std::memcmp(&expected.albedoPixels[i], &actual.albedoPixels[i], 4), 0) << where() << " colour at " << i;
        ASSERT_EQ(std::memcmp(&expected.normalPixels[i], &actual.normalPixels[i], 16), 0) << where() << " normal at " << i;
        ASSERT_EQ(std::memcmp(&expected.positionPixels[i], &actual.positionPixels[i], 16), 0)
            << where() << " position at " << i;
    }
}

// Flat ground at height 10 (byte 40), one colour.
class FlatGround : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BuildTestTerrain([](int, int) { return uint8_t(40); }, [](int, int) { return 0x336699u; });
    }
    void SetUp() override {
        Settings.view_dist = 50;
        Settings.waterlevel = 2.0f;
    }
};

TEST_F(FlatGround, FirstPaintedSampleTruncatesTowardZero) {
    // Height 70, eye 3.5 above: samples up to 7.5 project to -1.5 or lower, the
    // one at 7.75 to about -0.34, which truncates to the bottom row. Height 130,
    // eye 2 above: 4.25 projects to about -3.4, 4.5 to about +0.4.
    struct Case {
        int height;
        float eyeAbove, firstDist;
    } cases[] = {{70, 3.5f, 7.75f}, {130, 2.0f, 4.5f}};
    for (const Case& c : cases) {
        TestScreen screen(81, c.height, 52.0f);
        RenderTerrain({300.0f, 400.0f, 10.0f + c.eyeAbove, 0.0f}, Heading(0.0f));
        EXPECT_EQ(screen.DepthAt(40, 0), c.firstDist) << c.height;
        // Columns off the middle look further down and may start earlier, but
        // never as early as the middle column's last unpainted sample.
        for (int i = 0; i < screen.pixels; ++i) ASSERT_GE(screen.depthPixels[i], c.firstDist - 0.25f);
    }
}

TEST_F(FlatGround, GroundAtEyeHeightMeetsTheHorizonAtMidScreen) {
    for (int height : {25, 50, 70, 130}) {
        TestScreen screen(40, height, 52.0f);
        RenderTerrain({1000.0f, -20.0f, 10.0f, 0.0f}, Heading(2.0f));
        for (int col = 0; col < 40; ++col) {
            int top = -1;
            for (int r = 0; r < height; ++r)
                if (screen.DepthAt(col, r) < 50.0f) top = r;
            // The projection is height / 2 up to rounding, so it truncates to
            // the middle row or the one below it.
            EXPECT_GE(top, height / 2 - 1) << height << " column " << col;
            EXPECT_LE(top, height / 2) << height << " column " << col;
            EXPECT_EQ(screen.DepthAt(col, 0), 1.0f);  // the eye stands on the ground
        }
    }
}

TEST_F(FlatGround, ShortViewDistances) {
    Settings.waterlevel = 30.0f;  // above the eye: the single sample raises the column
    Settings.view_dist = 1;
    TestScreen nothing(20, 10, 3.0f);
    RenderTerrain({5.0f, 5.0f, 13.5f, 0.0f}, Heading(0.5f));
    EXPECT_TRUE(nothing.GuardsIntact(3.0f));
    for (int i = 0; i < nothing.pixels; ++i) ASSERT_EQ(nothing.depthPixels[i], 3.0f);
    EXPECT_EQ(nothing.albedoPixels[0].blue, 0xA5);

    Settings.view_dist = 2;
    TestScreen one(20, 10, 4.0f);
    RenderTerrain({5.0f, 5.0f, 13.5f, 0.0f}, Heading(0.5f));
    int painted = 0;
    for (int i = 0; i < one.pixels; ++i) {
        if (one.depthPixels[i] == 4.0f) continue;
        ASSERT_EQ(one.depthPixels[i], 1.0f);
        ++painted;
    }
    EXPECT_GT(painted, 0);
}

TEST_F(FlatGround, TerrainAboveTheScreenFillsEveryRowAndNoMore) {
    for (int height : {1, 3, 50}) {
        TestScreen screen(13, height, 52.0f);
        RenderTerrain({64.0f, 64.0f, 4.0f, 0.0f}, Heading(1.0f));  // the eye below the ground
        EXPECT_TRUE(screen.GuardsIntact(52.0f));
        for (int i = 0; i < screen.pixels; ++i) ASSERT_EQ(screen.depthPixels[i], 1.0f);
    }
}

TEST(LowGround, FarSamplesRaiseTheColumnToTheWaterLine) {
    BuildTestTerrain([](int, int) { return uint8_t(0); }, [](int, int) { return 0x204060u; });
    Settings.view_dist = 50;
    Settings.waterlevel = 5.0f;
    TestScreen screen(31, 60, 52.0f);
    RenderTerrain({10.0f, 10.0f, 3.5f, 0.0f}, Heading(4.0f));
    for (int col = 0; col < 31; ++col) {
        int raised = 0, top = -1;
        for (int r = 0; r < 60; ++r) {
            float depth = screen.DepthAt(col, r);
            if (depth >= 50.0f) continue;
            top = r;
            if (depth < 48.75f) continue;
            ++raised;
            int i = screen.Index(col, r);
            // Water rows carry the ground's height, colour and normal.
            EXPECT_EQ(screen.positionPixels[i].z, 0.0f);
            // (weights summing to a hair under 1 may truncate one step lower)
            EXPECT_NEAR(screen.albedoPixels[i].red, 0x20, 1);
            EXPECT_NEAR(screen.albedoPixels[i].blue, 0x60, 1);
            EXPECT_EQ(screen.normalPixels[i].z, SampleNormal(0.5f, 0.5f).z);
        }
        EXPECT_GE(raised, 2) << col;
        EXPECT_GE(top, 30) << col;  // above the horizon: the water stands higher than the ground
    }
}

// The game's renderer against the plain one over a landscape of hills, cliffs,
// pits and water, many views, sizes and distances.
class SamePicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildTestTerrain(VariedHeight, VariedColour); }
};

struct View {
    Vec4 eye, dir;
    float water;
};

std::vector<View> Views() {
    std::vector<View> views;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    for (int k = 0; k < 14; ++k) {
        float x = next() * 2048.0f, y = next() * 2048.0f;
        if (k % 5 == 1) x -= 2048.0f * 3;  // negative positions
        if (k % 5 == 2) y += 2048.0f * 5;  // beyond the map
        float ground = SampleHeight(x, y);
        float above[] = {3.5f, 0.2f, 40.0f, -2.0f, 70.0f, 3.5f, 1.0f};
        float water[] = {8.0f, 20.0f, 0.0f, 64.0f, 30.0f, 12.5f, 5.0f};
        float heading = next() * 6.2831853f;
        views.push_back({{x, y, ground + above[k % 7], 0.0f}, Heading(heading), water[k % 7]});
    }
    // Exact cell positions, axis-aligned headings, a tilted and a zero direction.
    views.push_back({{512.0f, 512.0f, 70.0f, 0.0f}, Heading(0.0f), 10.0f});
    views.push_back({{0.0f, 0.0f, 65.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, 10.0f});
    views.push_back({{2047.5f, 1.0f, 64.0f, 0.0f}, {0.6f, -0.7f, -0.2f, 0.0f}, 10.0f});
    views.push_back({{700.0f, 80.0f, 64.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, 10.0f});
    return views;
}

TEST_F(SamePicture, OverManyViewsSizesAndDistances) {
    struct Size {
        int width, height;
    } sizes[] = {{80, 25}, {120, 50}, {240, 130}, {1, 1}, {2, 3}, {97, 41}, {3, 200}};
    const std::vector<View> views = Views();
    for (int viewDist : {1, 2, 3, 50, 300})
        for (const Size& size : sizes)
            for (size_t v = 0; v < views.size(); ++v) {
                // The big screens only at a sample of the views, to keep the run short.
                if (size.width * size.height > 10000 && v % 3 != 0) continue;
                ExpectSamePicture(size.width, size.height, viewDist, views[v].eye, views[v].dir, views[v].water, v % 2);
                if (HasFatalFailure()) return;
            }
}

TEST_F(SamePicture, AfterCratersChangeTheGround) {
    // Dig a pit in front of the eye the way an explosion does, then look at it.
    const Vec4 eye = {1200.0f, 300.0f, SampleHeight(1200.0f, 300.0f) + 3.5f, 0.0f};
    const Vec4 dir = Heading(0.3f);
    for (int r = 1190; r < 1196; ++r)
        for (int c = 305; c < 312; ++c) TerrainMap[r * TerrainSize + c].height = 0;
    for (int r = 1189; r < 1197; ++r)
        for (int c = 304; c < 313; ++c) ComputeCellNormal(r, c);
    ExpectSamePicture(120, 50, 50, eye, dir, 4.0f, false);
    // Ground raised at the wrap-around corner of the map.
    TerrainMap[0].height = 255;
    TerrainMap[TerrainSize * TerrainSize - 1].height = 255;
    ComputeCellNormal(0, 0);
    ComputeCellNormal(-1, -1);
    ExpectSamePicture(97, 41, 50, {2046.0f, 2046.5f, 20.0f, 0.0f}, Heading(2.4f), 4.0f, false);
    ExpectSamePicture(97, 41, 50, {-3.0f, -2.0f, 20.0f, 0.0f}, Heading(-0.7f), 4.0f, false);
    BuildTestTerrain(VariedHeight, VariedColour);
}

// Ground where whole stretches of a ray stay just under or far under the rows
// already reached, which the renderer skips without marching them: walls with
// basins below the water line behind them and gentle slopes on one half of the
// map, a flat plain, where every sample projects just under the next row, on
// the other.
uint8_t Ridges(int row, int col) {
    if (col >= 1024) return 40;
    const int r = row % 256;
    if (r >= 100 && r < 104) return 120;   // a wall along the columns
    if (r >= 104 && r < 180) return 0;     // a basin behind it
    return static_cast<uint8_t>(40 + (col % 128) / 4);
}

class HiddenGround : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildTestTerrain(Ridges, VariedColour); }
    static void TearDownTestSuite() { BuildTestTerrain(VariedHeight, VariedColour); }
};

// The eye at (x, y), above the ground there.
Vec4 EyeAbove(float x, float y, float above) { return {x, y, SampleHeight(x, y) + above, 0.0f}; }

const float AcrossTheWall = -1.5707963f;  // heading along +x

TEST_F(HiddenGround, SkippedStretchesLeaveThePictureUnchanged) {
    const View views[] = {
        {EyeAbove(60.0f, 500.0f, 3.5f), Heading(AcrossTheWall), 8.0f},           // into the wall, basin hidden
        {EyeAbove(60.0f, 500.0f, 25.0f), Heading(AcrossTheWall + 0.4f), 12.0f},  // above the wall, over the water
        {EyeAbove(102.0f, 700.0f, 3.5f), Heading(AcrossTheWall), 5.0f},          // on top of the wall
        {EyeAbove(150.0f, 300.0f, 3.5f), Heading(AcrossTheWall - 0.9f), 2.0f},   // down in the basin
        {EyeAbove(200.0f, 64.0f, 50.0f), Heading(0.3f), 10.0f},                  // far above every peak
        {EyeAbove(230.0f, 900.0f, 2.0f), Heading(3.0f), 30.0f},                  // along the slopes
    };
    for (const View& v : views)
        for (int viewDist : {60, 300}) {
            ExpectSamePicture(240, 130, viewDist, v.eye, v.dir, v.water, false);
            ExpectSamePicture(97, 41, viewDist, v.eye, v.dir, v.water, true);
            if (HasFatalFailure()) return;
        }
}

TEST_F(HiddenGround, FlatPlainsAtManyEyeHeights) {
    // Ground 10 high all around the eye, as far as it sees.
    for (float above : {0.05f, 0.5f, 1.75f, 3.5f, 7.3f, 21.0f})
        for (float heading : {0.0f, 0.7f, 3.1415927f}) {
            const Vec4 eye = {270.0f, 1536.0f, 10.0f + above, 0.0f};
            ExpectSamePicture(240, 130, 150, eye, Heading(heading), 4.0f, false);
            ExpectSamePicture(80, 25, 150, eye, Heading(heading), 4.0f, false);
            if (HasFatalFailure()) return;
        }
}

TEST_F(HiddenGround, GroundRaisedOrDugAfterwardsIsDrawn) {
    // A tower rises out of the basin above the wall that hides the basin,
    // and a crater opens in the slope in front of the eye.
    const Vec4 eye = EyeAbove(60.0f, 500.0f, 3.5f);
    const Vec4 dir = Heading(AcrossTheWall);
    for (int r = 120; r < 123; ++r)
        for (int c = 498; c < 503; ++c) TerrainMap[r * TerrainSize + c].height = 255;
    for (int r = 70; r < 76; ++r)
        for (int c = 495; c < 505; ++c) TerrainMap[r * TerrainSize + c].height = 2;
    for (int r = 69; r < 124; ++r)
        for (int c = 494; c < 506; ++c) ComputeCellNormal(r, c);
    ExpectSamePicture(240, 130, 300, eye, dir, 8.0f, false);
    ExpectSamePicture(97, 41, 60, eye, dir, 8.0f, false);
    BuildTestTerrain(Ridges, VariedColour);
}

}  // namespace
