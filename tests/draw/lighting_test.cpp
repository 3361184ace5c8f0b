/*
 * Checks ApplyLighting two ways. First against hand-worked single-pixel cases, then byte for byte
 * against LiteralLighting on seeded random scenes whose inputs sit on range edges, repeat in runs,
 * or hold infinities and NaNs. Also checks how the global LightList grows through AddLight and
 * shrinks through AgeLights. LightList is shared by every test, so each test clears its count
 * before use and again at the end. The checks show that lighting writes the colour bytes of lit
 * and keeps their fourth byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "draw/lighting.h"
#include "draw/reference/lighting_reference.h"
#include "draw/truncate.h"
#include "shell/config.h"
#include "tests/draw/draw_fixture.h"

namespace {

// rangeSquared 16777216 is 4096 squared. From y 1924 the distance squared is 3972² + 1000² =
// 16776784, inside the range; from y 1930 it is 16824484, outside.
const Vec4 SkyLightPosition{0, -2048, 1000, 0};

struct LightSpec {
    Vec4 position;
    float rangeSquared, brightness;
};

// Scales to length one with w zero; the sky cases use it to aim a normal straight at the light.
Vec4 Unit(float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length, 0};
}

// Every lit case here faces its light head on, and each light in range adds 2/3 of its brightness
// to the ambient. Straight on gives 0.2 + 0.667, so 100 becomes 86 with the fraction dropped; two
// lights give 0.2 + 3.333 + 0.667 = 4.2, so 10 becomes 42. At exactly 15 the distance squared
// equals 225, and the light is out of range.
TEST(ApplyLighting, OnePixelCases) {
    const struct {
        const char* name;
        float ambient;
        Vec4 position, normal;
        std::vector<LightSpec> lights;
        Rgb albedo, lit;
    } cases[] = {
        {"ambient only", 0.2f, {5, 5, 5, 0}, {0, 0, 1, 0}, {}, {100, 200, 255}, {20, 40, 51}},
        {"light straight on", 0.2f, {0, 0, 0, 0}, {0, 0, 1, 0}, {{{0, 0, 10, 0}, 1000, 1}}, {100, 100, 100}, {86, 86, 86}},
        {"facing away", 0.2f, {0, 0, 0, 0}, {0, 0, -1, 0}, {{{0, 0, 10, 0}, 1000, 1}}, {100, 100, 100}, {20, 20, 20}},
        {"zero normal", 0.2f, {0, 0, 0, 0}, {0, 0, 0, 0}, {{{0, 0, 10, 0}, 1000, 1}}, {100, 100, 100}, {20, 20, 20}},
        {"explosion at exactly 15", 0.2f, {0, 0, 0, 0}, {1, 0, 0, 0}, {{{15, 0, 0, 0}, 225, 5}}, {10, 10, 10}, {2, 2, 2}},
        // 0.2 + 5 x 2/3 with no fall-off: 10 x 3.5333 = 35.3
        {"explosion at 14.9", 0.2f, {0, 0, 0, 0}, {1, 0, 0, 0}, {{{14.9f, 0, 0, 0}, 225, 5}}, {10, 10, 10}, {35, 35, 35}},
        {"two lights add up", 0.2f, {0, 0, 0, 0}, {1, 0, 0, 0},
         {{{14.9f, 0, 0, 0}, 225, 5}, {{3, 0, 0, 0}, 225, 1}}, {10, 10, 10}, {42, 42, 42}},
        // dd summed x first is 101.187607, one step above the sum taken z first.
        {"dd summed in order is just out of reach", 0.2f, {0, 0, 0, 0}, Unit(-9.8f, 0.2f, 2.26f),
         {{{-9.80000019f, 0.199999809f, 2.26000023f, 0}, 101.187607f, 1}}, {100, 100, 100}, {20, 20, 20}},
        {"saturates per channel", 1.5f, {0, 0, 0, 0}, {0, 0, 1, 0}, {}, {200, 100, 170}, {255, 150, 255}},
        {"sky light reaches y 1924", 0.2f, {0, 1924, 0, 0}, Unit(0, -3972, 1000),
         {{SkyLightPosition, 16777216, 1}}, {100, 100, 100}, {86, 86, 86}},
        {"sky light misses y 1930", 0.2f, {0, 1930, 0, 0}, Unit(0, -3978, 1000),
         {{SkyLightPosition, 16777216, 1}}, {100, 100, 100}, {20, 20, 20}},
        {"sky light misses the far corner", 0.2f, {2048, 2048, 0, 0}, Unit(-2048, -4096, 1000),
         {{SkyLightPosition, 16777216, 1}}, {100, 100, 100}, {20, 20, 20}},
    };
    for (const auto& c : cases) {
        // Five equal pixels: a group of four lit together and one lit alone.
        TestScreen screen(5, 1);
        // Ambient scales albedo even when there is no light.
        Settings.L_Light_Abmient = c.ambient;
        LightList.count = 0;
        // The fourth argument is the lifetime; no ageing runs in this test.
        for (const LightSpec& light : c.lights) AddLight(light.position, light.rangeSquared, light.brightness, 1.0f);
        for (int i = 0; i < 5; ++i) {
            screen.position[i] = c.position;
            screen.normal[i] = c.normal;
            screen.albedo[i] = {c.albedo.blue, c.albedo.green, c.albedo.red, 0};
            // Marks the fourth byte so the check below shows that lighting keeps it.
            screen.lit[i].spare = 42;
        }
        ApplyLighting();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ColourOf(screen.lit[i]), c.lit) << c.name << ", pixel " << i;
            EXPECT_EQ(screen.lit[i].spare, 42) << c.name << ", pixel " << i;
        }
    }
    // Leaves the shared list empty for the next test.
    LightList.count = 0;
}

// Each of the eight kinds runs eight scenes. Because the results must be identical bytes, any
// difference in how ApplyLighting sums or rounds shows up here.
TEST(ApplyLighting, MatchesTheLiteralPassOnRandomScenes) {
    // Light counts include the sky light. Odd scenes push factors negative,
    // infinite or NaN and put infinities and NaNs into positions.
    const struct {
        const char* name;
        int fewest, most;
        bool odd;
    } kinds[] = {
        {"no light", 0, 0, false},          {"sky light alone", 1, 1, false}, {"one explosion", 2, 2, false},
        {"two explosions", 3, 3, false},    {"three explosions", 4, 4, false}, {"many lights", 5, 100, false},
        {"odd values, few lights", 1, 4, true}, {"odd values, many lights", 5, 30, true},
    };
    // Pixels on and just inside the range of an explosion with rangeSquared 225
    // at a whole-number position, and of the sky light; all sums are exact.
    const Vec4 explosionOffsets[] = {{15, 0, 0, 0}, {-9, 12, 0, 0}, {0, 12, -9, 0}, {-2, -14, 5, 0},
                                     {14, 5, 0, 0}, {10, 11, 0, 0}, {0, -14.5f, 0, 0}};
    // Each point is 4096 or 4095 from SkyLightPosition along one axis, so its distance squared is
    // 16777216, exactly the range, or 16769025, just inside it.
    const Vec4 skyEdge[] = {{0, 2048, 1000, 0}, {0, 2047, 1000, 0}, {4096, -2048, 1000, 0}, {0, -2048, -3095, 0}};
    // Used for odd brightnesses and odd position coordinates.
    const float oddValues[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f};
    // A fixed seed makes any failing scene reproducible.
    std::mt19937 random(1234);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    for (const auto& kind : kinds) {
        for (int scene = 0; scene < 8; ++scene) {
            // Widths 61 to 64 leave 1, 2, 3 and 0 pixels after the last group of four.
            TestScreen screen(61 + scene % 4, 37);
            Settings.L_Light_Abmient = kind.odd ? uniform(-2, 2) : uniform(0.0f, 0.5f);
            LightList.count = 0;
            // Draws a count between fewest and most inclusive; for many lights the modulus is 100
            // - 5 + 1 = 96.
            const int lights = kind.fewest + int(random() % unsigned(kind.most - kind.fewest + 1));
            // The sky light takes slot 0 whenever there is any light, so the loop below adds
            // lights - 1 others.
            if (lights > 0) AddLight(SkyLightPosition, 16777216, 1, 0);
            std::vector<Vec4> wholeExplosions;
            for (int j = 1; j < lights; ++j) {
                const float brightness = kind.odd && random() % 3 == 0 ? oddValues[random() % 5] : uniform(0, 6);
                // Half the lights are explosions at whole-number positions with rangeSquared 225.
                // These are remembered so that pick 8 can place pixels on their range edge.
                // Outside odd scenes their brightness is fixed at 5.
                if (random() % 2) {
                    const Vec4 at{float(random() % 40), float(random() % 40), float(random() % 20), 0};
                    wholeExplosions.push_back(at);
                    AddLight(at, 225, kind.odd ? brightness : 5.0f, 1);
                } else {
                    AddLight({uniform(0, 40), uniform(0, 40), uniform(0, 20), 0}, uniform(0, 400), brightness, 1);
                }
            }
            // These persist across pixels, so a run, or a pick that changes nothing, repeats the
            // previous inputs.
            Vec4 position{}, normal{};
            int runLeft = 0;
            for (size_t i = 0; i < screen.position.size(); ++i) {
                // Runs of equal inputs (sprites, sky), one-step changes of one
                // input, signed zeros and range edges.
                if (runLeft == 0) {
                    // One run in three lasts 1 to 12 pixels; the rest last one pixel.
                    runLeft = random() % 3 == 0 ? 1 + int(random() % 12) : 1;
                    // Pick 4, and pick 8 when there are no whole explosions, leave both inputs as
                    // they were; 10 is reached only in odd scenes.
                    const int pick = int(random() % (kind.odd ? 11 : 10));
                    if (pick < 4) {
                        position = {uniform(0, 40), uniform(0, 40), uniform(0, 20), uniform(-1, 1)};
                        normal = Unit(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
                    } else if (pick == 5) {
                        float* inputs[] = {&position.x, &position.y, &position.z, &normal.x, &normal.y, &normal.z};
                        float& input = *inputs[random() % 6];
                        // Moves one input by the smallest float step toward 100, so neighbouring
                        // pixels differ by one unit in the last place.
                        input = std::nextafter(input, 100.0f);
                    } else if (pick == 6) {
                        normal = {-0.0f, 0.0f, -0.0f, 0};
                    } else if (pick == 7) {
                        normal = {0.0f, 0.0f, 0.0f, 0};
                    } else if (pick == 8 && !wholeExplosions.empty()) {
                        const Vec4 at = wholeExplosions[random() % wholeExplosions.size()];
                        const Vec4 offset = explosionOffsets[random() % std::size(explosionOffsets)];
                        position = {at.x + offset.x, at.y + offset.y, at.z + offset.z, 0};
                        // The normal points back toward the explosion, tilted by one unit in z. No
                        // offset turns this into a zero vector.
                        normal = Unit(-offset.x, -offset.y, -offset.z + 1);
                    } else if (pick == 9) {
                        position = skyEdge[random() % std::size(skyEdge)];
                        normal = Unit(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
                    } else if (pick == 10) {
                        (&position.x)[random() % 3] = oddValues[random() % 5];
                    }
                }
                --runLeft;
                screen.position[i] = position;
                screen.normal[i] = normal;
                // Random albedo bytes cover every channel value.
                screen.albedo[i] = {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
                // Whatever the lit buffer held must survive in the fourth byte.
                screen.lit[i] = {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
            }
            // Both passes must start from the same lit contents, because each pixel's fourth byte
            // is kept from what was there.
            const std::vector<Pixel> before = screen.lit;
            ApplyLighting();
            const std::vector<Pixel> fast = screen.lit;
            std::copy(before.begin(), before.end(), screen.lit.begin());
            // Writes into the same lit buffer, which was just restored.
            LiteralLighting();
            // Comparing bytes rather than channels also checks the fourth bytes.
            ASSERT_EQ(0, std::memcmp(fast.data(), screen.lit.data(), fast.size() * sizeof(Pixel)))
                << kind.name << ", scene " << scene << ", " << lights << " lights";
        }
    }
    // Leaves the shared list empty for the next test.
    LightList.count = 0;
}

// As the expected values show, a frame step of 1 takes 0.2 off each lifetime. A light at or below
// zero is removed by copying the last light into its slot. The copied light is itself checked, so
// lights expiring at both ends leave only the middle one.
TEST(LightList, AgeingRemovesExpiredLightsByMovingTheLastOneIn) {
    const struct {
        const char* name;
        std::vector<float> lifetimes;
        float frameStep;
        std::vector<float> after;  // lifetimes left, in list order
        std::vector<float> xs;     // which lights they are (by position x)
    } cases[] = {
        {"first of three expires", {0.1f, 1.0f, 2.0f}, 1.0f, {2.0f - 0.2f, 1.0f - 0.2f}, {2, 1}},
        {"the moved light expires too", {0.1f, 1.0f, 0.1f}, 1.0f, {1.0f - 0.2f}, {1}},
        {"sky light goes with a zero step", {0.0f, 1.0f}, 0.0f, {1.0f}, {1}},
        {"all expire", {0.1f, 0.1f, 0.1f}, 1.0f, {}, {}},
    };
    for (const auto& c : cases) {
        LightList.count = 0;
        for (size_t j = 0; j < c.lifetimes.size(); ++j)
            AddLight({float(j), 0, 0, 0}, 225.0f + float(j), 5.0f, c.lifetimes[j]);
        AgeLights(c.frameStep);
        ASSERT_EQ(LightList.count, int(c.after.size())) << c.name;
        for (size_t j = 0; j < c.after.size(); ++j) {
            EXPECT_FLOAT_EQ(LightList.lifetime[j], c.after[j]) << c.name;
            EXPECT_EQ(LightList.position[j].x, c.xs[j]) << c.name;
            EXPECT_EQ(LightList.rangeSquared[j], 225.0f + c.xs[j]) << c.name << ": fields moved together";
        }
    }
    LightList.count = 0;
}

TEST(LightList, AFullListDropsTheNewLight) {
    LightList.count = 0;
    // Fills all MaxLights slots. The extra light must be dropped, leaving the count and the last
    // slot unchanged.
    for (int j = 0; j < MaxLights; ++j) AddLight({float(j), 0, 0, 0}, 1, 1, 1);
    AddLight({-1, 0, 0, 0}, 2, 2, 2);
    EXPECT_EQ(LightList.count, MaxLights);
    EXPECT_EQ(LightList.position[MaxLights - 1].x, float(MaxLights - 1));
    LightList.count = 0;
}

}  // namespace
