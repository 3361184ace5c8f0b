/*
 * Checks BlitImage, which copies a source rectangle of a picture into a screen rectangle, and
 * DrawSprite, which clips a sprite rectangle to the screen. Each test builds a TestScreen and a
 * TestPicture from rows listed top first, then reads albedo, depth, position and normal back. A
 * drawn pixel takes the sprite's depth and position and the negated normal. The picture's
 * bottom-left colour is the transparent key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "draw/sprite.h"
#include "tests/draw/draw_fixture.h"

namespace {

// Position and normal passed where a test does not check them.
const Vec4 Origin{0, 0, 0, 0};
const Vec4 Facing{0, 1, 0, 0};

// Pictures whose pixel at column c, row r has red = c + 1 and green = r + 1,
// with the colour-key pixel (bottom-left) set to black and unused elsewhere.
std::vector<Rgb> Numbered(int width, int height) {
    std::vector<Rgb> pixels;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) pixels.push_back({uint8_t(c + 1), uint8_t(r + 1), 7});
    pixels[size_t(height - 1) * width] = {0, 0, 0};
    return pixels;
}

// Red channel of each pixel of screen row y, minus one: the picture column
// shown there, or -1 where nothing was drawn.
std::vector<int> ColumnsShown(const TestScreen& screen, int y) {
    std::vector<int> shown;
    for (int x = 0; x < ScreenWidth; ++x) shown.push_back(int(screen.albedo[size_t(y) * ScreenWidth + x].red) - 1);
    return shown;
}

TEST(BlitImage, ColourKeyHidesOnlyTheExactKeyColour) {
    TestScreen screen(5, 1);
    const Rgb magenta{255, 0, 255};
    const TestPicture picture(5, 1, {magenta, {254, 0, 255}, {255, 1, 255}, {255, 0, 254}, magenta});
    // The picture's bottom-left, here its first pixel, is magenta, so only the two exact magenta
    // pixels stay undrawn; a one-step change in any channel is drawn.
    BlitImage(&picture.image, 0, 0, 5, 1, 0, 0, 5, 1, 1.0f, Origin, Facing);
    const bool expectDrawn[5] = {false, true, true, true, false};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(screen.depth[x] == 1.0f, expectDrawn[x]) << "column " << x;
    EXPECT_EQ(ColourOf(screen.albedo[1]), (Rgb{254, 0, 255}));
    EXPECT_EQ(ColourOf(screen.albedo[3]), (Rgb{255, 0, 254}));
}

TEST(BlitImage, StretchingPicksSourceColumnsAndRowsByIntegerDivision) {
    // Screen column x shows source column x x srcW / dstW with the fraction dropped. Eight columns
    // from four give 0, 0, 1, 1 and so on; two columns give 0 and 2. Rows follow the same rule.
    const TestPicture picture(4, 3, Numbered(4, 3));
    const struct {
        int srcY, srcH, dstW, dstH;
        std::vector<int> columns;  // picture column per screen column of the top row
        int topRow;                // picture row shown in the top screen row
    } cases[] = {
        {0, 1, 8, 1, {0, 0, 1, 1, 2, 2, 3, 3}, 0},
        {0, 1, 2, 1, {0, 2, -1, -1, -1, -1, -1, -1}, 0},
        {1, 1, 4, 1, {0, 1, 2, 3, -1, -1, -1, -1}, 1},  // the top row of a lower source rectangle
        {0, 2, 4, 4, {0, 1, 2, 3, -1, -1, -1, -1}, 0},
    };
    for (const auto& c : cases) {
        TestScreen screen(8, 4);
        BlitImage(&picture.image, 0, c.srcY, 4, c.srcH, 0, 0, c.dstW, c.dstH, 1.0f, Origin, Facing);
        EXPECT_EQ(ColumnsShown(screen, 0), c.columns) << "dstW " << c.dstW;
        // Green minus one is the picture row counted from the top.
        EXPECT_EQ(screen.albedo[0].green, c.topRow + 1) << "srcY " << c.srcY;
        if (c.dstH == 4) {  // two source rows over four screen rows: 0, 0, 1, 1
            EXPECT_EQ(screen.albedo[1 * 8].green, 1);
            EXPECT_EQ(screen.albedo[2 * 8].green, 2);
            EXPECT_EQ(screen.albedo[3 * 8 + 1].green, 2);
        }
    }
}

TEST(BlitImage, DepthTestDrawsOnEqualOrFartherStoredDepthOnly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only column 1 is copied, yet the key still comes from the bottom-left.
    const TestPicture picture(2, 1, {{0, 0, 0}, {9, 9, 9}});  // key black at the bottom-left
    // A pixel is drawn when the sprite depth is no greater than the stored one. Any comparison
    // with NaN is false, so NaN on either side draws nothing.
    const struct {
        float stored, sprite;
        bool drawn;
    } cases[] = {{5.0f, 5.0f, true}, {4.9f, 5.0f, false}, {5.1f, 5.0f, true}, {nan, 5.0f, false}, {5.0f, nan, false}};
    for (const auto& c : cases) {
        TestScreen screen(1, 1);
        screen.depth[0] = c.stored;
        BlitImage(&picture.image, 1, 0, 1, 1, 0, 0, 1, 1, c.sprite, Origin, Facing);
        EXPECT_EQ(screen.albedo[0].red == 9, c.drawn) << c.stored << " vs " << c.sprite;
        if (c.drawn) {
            // Drawing also replaces the stored depth.
            EXPECT_EQ(screen.depth[0], c.sprite);
        }
    }
}

TEST(BlitImage, WritesPositionNegatedNormalAndKeepsTheSpareByte) {
    TestScreen screen(2, 1);
    screen.albedo[1].spare = 77;
    const TestPicture picture(2, 1, {{0, 0, 0}, {10, 20, 30}});
    // The normal comes out negated with w 0, while the position is copied with its w of 9.
    BlitImage(&picture.image, 0, 0, 2, 1, 0, 0, 2, 1, 3.0f, Vec4{4, 5, 6, 9}, Vec4{1, -2, 3, 7});
    const Vec4& n = screen.normal[1];
    EXPECT_EQ((std::vector<float>{n.x, n.y, n.z, n.w}), (std::vector<float>{-1, 2, -3, 0}));
    const Vec4& p = screen.position[1];
    EXPECT_EQ((std::vector<float>{p.x, p.y, p.z, p.w}), (std::vector<float>{4, 5, 6, 9}));
    EXPECT_EQ(ColourOf(screen.albedo[1]), (Rgb{10, 20, 30}));
    EXPECT_EQ(screen.albedo[1].spare, 77);
    // 100 is the depth a fresh TestScreen holds.
    EXPECT_EQ(screen.depth[0], 100.0f) << "the key pixel leaves every buffer alone";
}

TEST(DrawSprite, ClipsAtTheLeftEdgeAndSamplesTheMatchingPartOfThePicture) {
    TestScreen screen(10, 1);
    const TestPicture picture(20, 1, Numbered(20, 1));
    // The sprite spans screen x -4 to 6 at two picture columns per screen column. Screen x 0 shows
    // picture column (0 + 4) x 20 / 10 = 8, and columns from x 6 on stay empty.
    DrawSprite(&picture.image, -4, 0, 10, 1, 1.0f, Origin, Facing);
    EXPECT_EQ(ColumnsShown(screen, 0), (std::vector<int>{8, 10, 12, 14, 16, 18, -1, -1, -1, -1}));
}

TEST(DrawSprite, HugeSpriteRightInFrontShowsItsMiddleColumn) {
    // 2048 x 2,000,000 passes 32 bits; the visible part is the picture's middle.
    TestScreen screen(4, 2);
    std::vector<Rgb> pixels(2048, Rgb{1, 1, 1});
    pixels[0] = {0, 0, 0};
    pixels[1024] = {200, 1, 1};
    const TestPicture picture(2048, 1, pixels);
    // Screen x 0 is sprite column 2000000, and 2000000 x 2048 / 4000000 = 1024; x 3 gives
    // 1024.0015, still 1024. Rows 0 and 1 are sprite rows 100 and 101, which map to picture row 0.
    DrawSprite(&picture.image, -2000000, -100, 4000000, 300, 1.0f, Origin, Facing);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(screen.albedo[i].red, 200) << "pixel " << i;
}

TEST(DrawSprite, RectanglesOffScreenOrEmptyDrawNothing) {
    std::vector<Rgb> pixels(16, Rgb{50, 60, 70});
    pixels[12] = {0, 0, 0};  // the key: only the bottom-left pixel is transparent
    const TestPicture picture(4, 4, pixels);
    const struct {
        // Zero or negative sizes, and rectangles that end at an edge or start past one, such as x
        // -4 with width 4, or y 6 on a 6-high screen.
        int x, y, w, h;
    } cases[] = {{0, 0, 0, 4}, {0, 0, 4, 0}, {0, 0, -3, 4}, {-4, 0, 4, 4}, {8, 0, 4, 4},
                 {0, -4, 4, 4}, {0, 6, 4, 4}, {-10, -10, 5, 5}, {3, 3, -5, 2}};
    for (const auto& c : cases) {
        TestScreen screen(8, 6);
        DrawSprite(&picture.image, c.x, c.y, c.w, c.h, 1.0f, Origin, Facing);
        for (size_t i = 0; i < screen.depth.size(); ++i)
            ASSERT_EQ(screen.depth[i], 100.0f) << "rectangle " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    TestScreen screen(8, 6);
    // Only pixel (7, 5) of the 2 x 2 rectangle is on screen. It shows picture pixel (0, 0), which
    // is not the key.
    DrawSprite(&picture.image, 7, 5, 2, 2, 1.0f, Origin, Facing);
    EXPECT_EQ(screen.depth[5 * 8 + 7], 1.0f) << "the corner pixel of a rectangle hanging off both edges";
}

}  // namespace
