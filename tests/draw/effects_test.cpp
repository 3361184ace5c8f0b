/*
 * Exercises the fog, bloom and damage-flash passes one at a time. Each test fills a TestScreen's
 * buffers and the global Settings, runs one pass, then reads back the final image, and for bloom
 * also the bloom buffer. Settings is shared global state, so each test sets every field its pass
 * reads. Pixels are stored blue, green, red, spare, while Rgb expectations read red, green, blue.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "draw/effects.h"
#include "shell/config.h"
#include "tests/draw/draw_fixture.h"

namespace {

// Equal channels make the byte order irrelevant; the fourth byte is zero.
Pixel Grey(uint8_t v) { return {v, v, v, 0}; }

// With fog colour (100, 20, 30) and a limit of 300, half way gives red 200 x 0.5 + 100 x 0.5 =
// 150. At 299.5 the expected red is 99, not the rounded 100. From 300 on, the pixel shows its
// albedo rather than its lit colour.
TEST(ApplyFog, BlendsTowardTheFogColourByDepth) {
    const struct {
        const char* name;
        float depth, z;
        Rgb lit, albedo, final;
    } cases[] = {
        {"half way", 150.0f, 10, {200, 0, 0}, {1, 1, 1}, {150, 10, 15}},
        {"just short of the limit", 299.5f, 10, {200, 200, 200}, {1, 1, 1}, {99, 19, 29}},
        {"at the limit: unlit sky", 300.0f, 10, {200, 200, 200}, {1, 2, 3}, {1, 2, 3}},
        {"past the limit", 302.0f, -5, {200, 200, 200}, {1, 2, 3}, {1, 2, 3}},
        {"submerged: no fog", 150.0f, 1.5f, {7, 8, 9}, {1, 2, 3}, {7, 8, 9}},
        {"at the eye: no fog", 0.0f, 10, {7, 8, 9}, {1, 2, 3}, {7, 8, 9}},
        {"each channel its own colour", 150.0f, 10, {0, 0, 0}, {1, 1, 1}, {50, 10, 15}},
    };
    Settings.view_dist = 300;
    // z 10 lies above this level and z 1.5 below it, which turns fog off for the submerged case.
    Settings.waterlevel = 2.0f;
    Settings.L_Fog_R = 100;
    Settings.L_Fog_G = 20;
    Settings.L_Fog_B = 30;
    for (const auto& c : cases) {
        TestScreen screen(1, 1);
        screen.depth[0] = c.depth;
        screen.position[0].z = c.z;
        // Pixel fields run blue, green, red, spare, the reverse of Rgb.
        screen.lit[0] = {c.lit.blue, c.lit.green, c.lit.red, 5};
        screen.albedo[0] = {c.albedo.blue, c.albedo.green, c.albedo.red, 6};
        screen.final[0].spare = 9;
        ApplyFog();
        EXPECT_EQ(ColourOf(screen.final[0]), c.final) << c.name;
    }
    {
        // Lit and albedo keep the fresh screen's contents here; only the fourth byte of the result
        // is checked.
        TestScreen screen(1, 1);
        screen.depth[0] = 150.0f;
        screen.position[0].z = 10;
        screen.final[0].spare = 9;
        ApplyFog();
        EXPECT_EQ(screen.final[0].spare, 9) << "a fogged pixel keeps its fourth byte";
    }
}

struct BloomSettings {
    int threshold;
    float high, low;
};

// Copies the three bloom fields into the global Settings that the bloom pass reads.
void SetBloom(const BloomSettings& b) {
    Settings.L_Bloom_Threshold = b.threshold;
    Settings.L_Bloom_High = b.high;
    Settings.L_Bloom_Low = b.low;
}

TEST(ApplyBloom, UniformGreyGathersSixteenBrightValues) {
    TestScreen screen(16, 12);
    // Grey 12 is under threshold 100, so the bright pass scales it by the low factor: 12 x 0.5 =
    // 6.
    SetBloom({100, 2.0f, 0.5f});
    for (Pixel& p : screen.final) p = Grey(12);
    ApplyBloom();
    // 6 from the bright pass, 24 at half size, 96 at quarter size.
    for (int r = 0; r < 12 - 4; ++r)
        for (int c = 0; c < 16 - 4; ++c) ASSERT_EQ(ColourOf(screen.final[r * 16 + c]), (Rgb{108, 108, 108})) << r << "," << c;
    // The last column blends in the half-size value left beside the quarter image:
    // 96 x 0.25 + 24 x 0.75 = 42.
    EXPECT_EQ(screen.final[15].red, 12 + 42);
    // The quarter image of a 16-wide screen is 4 wide, so index 4 of the bloom buffer, just past
    // it, still holds the half-size sum 24.
    EXPECT_EQ(screen.bloom[4].red, 24);
}

TEST(ApplyBloom, SumsSaturateAtEachHalving) {
    TestScreen screen(8, 8);
    // Threshold 0 with high factor 1 passes each 64 through, so the first halving sums 4 x 64 =
    // 256 and must clamp to 255.
    SetBloom({0, 1.0f, 0.0f});
    for (Pixel& p : screen.final) p = Grey(64);
    ApplyBloom();
    EXPECT_EQ(screen.bloom[0].red, 255) << "quarter size";
    EXPECT_EQ(screen.bloom[2].red, 255) << "half size: four times 64 is 255, not 256 or 0";
    EXPECT_EQ(screen.final[0].red, 255);
}

TEST(ApplyBloom, ZeroFactorsAddNothing) {
    TestScreen screen(13, 7);
    SetBloom({100, 0.0f, 0.0f});
    std::mt19937 random(5);
    // A fixed seed gives the same random bytes, fourth byte included, on every run.
    for (Pixel& p : screen.final) p = {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
    const std::vector<Pixel> before = screen.final;
    ApplyBloom();
    // The byte-for-byte comparison also covers the fourth byte.
    EXPECT_EQ(0, std::memcmp(before.data(), screen.final.data(), before.size() * sizeof(Pixel)));
}

// Screens one pixel wide or high have no halvings; the spread reads only the
// bright-pass values, and never past the buffer (checked by the sanitizer build).
TEST(ApplyBloom, TinyScreens) {
    SetBloom({100, 2.0f, 0.5f});
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {3, 1}, {1, 3}, {2, 1}, {1, 2}, {2, 2}, {5, 3}};
    for (const auto& s : sizes) {
        TestScreen screen(s.width, s.height);
        for (Pixel& p : screen.final) p = Grey(12);
        ApplyBloom();
        // One halving needs both sides to be at least 2. Then the first pixel gets 4 x 6 = 24;
        // otherwise it gets only the bright-pass 6.
        const uint8_t expected = s.width >= 2 && s.height >= 2 ? 12 + 24 : 12 + 6;
        EXPECT_EQ(screen.final[0].red, expected) << s.width << "x" << s.height;
        // 18 is 12 plus the smallest bloom value, 6.
        for (const Pixel& p : screen.final) EXPECT_GE(p.red, 18) << s.width << "x" << s.height;
    }
}

TEST(SampleBloom, BlendsTheFourNeighboursBilinearly) {
    TestScreen screen(4, 4);
    screen.bloom[0] = {0, 0, 100, 0};
    screen.bloom[1] = {0, 40, 200, 0};
    screen.bloom[4] = {8, 0, 0, 0};
    screen.bloom[5] = {16, 0, 0, 0};
    // At (0.25, 0.5) the weights are 0.75 x 0.5 = .375 for pixels 0 and 4 and 0.25 x 0.5 = .125
    // for pixels 1 and 5. Fractions are dropped, so red 62.5 packs as 62. Blue takes the low byte,
    // then green, then red.
    const uint32_t packed = SampleBloom(0.25f, 0.5f);
    // red 100 x .375 + 200 x .125, green 40 x .125, blue 8 x .375 + 16 x .125
    EXPECT_EQ(packed, uint32_t(5 | 5 << 8 | 62 << 16));
    // Whole coordinates (1, 0) give pixel 1 unblended.
    EXPECT_EQ(SampleBloom(1.0f, 0.0f), uint32_t(40 << 8 | 200 << 16));
}

TEST(ApplyDamageFlash, AddsRedOnlyAndSaturates) {
    TestScreen screen(3, 1);
    screen.final = {{1, 2, 100, 3}, {4, 5, 50, 6}, {0, 0, 95, 0}};
    // ApplyDamageFlash works on FinalBuffer, so FinalBuffer is pointed at this screen's final
    // image first.
    FinalBuffer = screen.final.data();
    ApplyDamageFlash();
    // Red gains 160: 50 becomes 210, while 100 and 95 clamp at 255.
    EXPECT_EQ(ColourOf(screen.final[0]), (Rgb{255, 2, 1}));
    EXPECT_EQ(ColourOf(screen.final[1]), (Rgb{210, 5, 4}));
    EXPECT_EQ(screen.final[2].red, 255);
    EXPECT_EQ(screen.final[1].spare, 6);
}

}  // namespace
