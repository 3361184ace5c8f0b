#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "draw/lighting.h"
#include "shell/config.h"
#include "tests/draw/draw_fixture.h"

namespace {

const Vec4 SkyLightPosition{0, -2048, 1000, 0};

struct LightSpec {
    Vec4 position;
    float rangeSquared, brightness;
};

Vec4 Unit(float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length, 0};
}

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
        {"saturates per channel", 1.5f, {0, 0, 0, 0}, {0, 0, 1, 0}, {}, {200, 100, 170}, {255, 150, 255}},
        {"sky light reaches y 1924", 0.2f, {0, 1924, 0, 0}, Unit(0, -3972, 1000),
         {{SkyLightPosition, 16777216, 1}}, {100, 100, 100}, {86, 86, 86}},
        {"sky light misses y 1930", 0.2f, {0, 1930, 0, 0}, Unit(0, -3978, 1000),
         {{SkyLightPosition, 16777216, 1}}, {100, 100, 100}, {20, 20, 20}},
        {"sky light misses the far corner", 0.2f, {2048, 2048, 0, 0}, Unit(-2048, -4096, 1000),
         {{SkyLightPosition, 16777216, 1}}, {100, 100, 100}, {20, 20, 20}},
    };
    for (const auto& c : cases) {
        TestScreen screen(1, 1);
        Settings.L_Light_Abmient = c.ambient;
        LightList.count = 0;
        for (const LightSpec& light : c.lights) AddLight(light.position, light.rangeSquared, light.brightness, 1.0f);
        screen.position[0] = c.position;
        screen.normal[0] = c.normal;
        screen.albedo[0] = {c.albedo.blue, c.albedo.green, c.albedo.red, 0};
        screen.lit[0].spare = 42;
        ApplyLighting();
        EXPECT_EQ(ColourOf(screen.lit[0]), c.lit) << c.name;
        EXPECT_EQ(screen.lit[0].spare, 42) << c.name;
    }
    LightList.count = 0;
}

// The pass, written out step by step with no shortcut, for comparison.
void LiteralLighting() {
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        const Vec4 P = PositionBuffer[i], N = NormalBuffer[i];
        float f = Settings.L_Light_Abmient;
        for (int j = 0; j < LightList.count; ++j) {
            const float dx = LightList.position[j].x - P.x;
            const float dy = LightList.position[j].y - P.y;
            const float dz = LightList.position[j].z - P.z;
            const float dd = dx * dx + dy * dy + dz * dz;
            if (!(LightList.rangeSquared[j] > dd)) continue;
            const float s = std::sqrt(dd) + 0.0000001f;
            float c = N.x * (dx / s) + N.y * (dy / s) + N.z * (dz / s);
            if (!(c > 0)) c = 0;
            f = f + c * 0.6666667f * LightList.brightness[j];
        }
        uint8_t* out = &LitBuffer[i].blue;
        const uint8_t* in = &AlbedoBuffer[i].blue;
        for (int k = 0; k < 3; ++k) {
            float v = float(in[k]) * f;
            if (!(v < 255)) v = 255;
            out[k] = uint8_t(int(v));
        }
    }
}

TEST(ApplyLighting, MatchesTheLiteralPassOnRandomScenes) {
    std::mt19937 random(1234);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    for (int scene = 0; scene < 20; ++scene) {
        TestScreen screen(61, 37);
        Settings.L_Light_Abmient = uniform(0.0f, 0.5f);
        LightList.count = 0;
        AddLight(SkyLightPosition, 16777216, 1, 0);
        const int lights = int(random() % 100);
        for (int j = 0; j < lights; ++j)
            AddLight({uniform(0, 40), uniform(0, 40), uniform(0, 20), 0}, uniform(0, 400), uniform(0, 6), 1);
        Vec4 position{}, normal{};
        for (size_t i = 0; i < screen.position.size(); ++i) {
            // Runs of equal inputs (sprites, sky), near-copies, and signed zeros.
            const int kind = int(random() % 8);
            if (kind < 4) {
                position = {uniform(0, 40), uniform(0, 40), uniform(0, 20), uniform(-1, 1)};
                normal = Unit(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
            } else if (kind == 5) {
                position.x = std::nextafter(position.x, 100.0f);
            } else if (kind == 6) {
                normal = {-0.0f, 0.0f, -0.0f, 0};
            } else if (kind == 7) {
                normal = {0.0f, 0.0f, 0.0f, 0};
            }
            screen.position[i] = position;
            screen.normal[i] = normal;
            screen.albedo[i] = {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
        }
        ApplyLighting();
        const std::vector<Pixel> fast = screen.lit;
        LiteralLighting();
        ASSERT_EQ(0, std::memcmp(fast.data(), screen.lit.data(), fast.size() * sizeof(Pixel))) << "scene " << scene;
    }
    LightList.count = 0;
}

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
    for (int j = 0; j < MaxLights; ++j) AddLight({float(j), 0, 0, 0}, 1, 1, 1);
    AddLight({-1, 0, 0, 0}, 2, 2, 2);
    EXPECT_EQ(LightList.count, MaxLights);
    EXPECT_EQ(LightList.position[MaxLights - 1].x, float(MaxLights - 1));
    LightList.count = 0;
}

}  // namespace
