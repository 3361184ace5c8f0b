// Screen effects at the largest resolution: the whole PostProcess chain with
// 1, 10 and 100 lights live, and the lighting (1, 2, 3, 10 and 100 lights) and
// bloom passes on their own.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "bench/bench.h"
#include "console/screen.h"
#include "draw/effects.h"
#include "draw/lighting.h"
#include "draw/reference/lighting_reference.h"
#include "shell/config.h"
#include "shell/frame.h"

namespace {

constexpr int Width = 240, Height = 130;

// A frame like the game draws it, in the game's own screen buffers: sky over
// the top third, a billboard in the middle, terrain below with a position and
// normal per pixel, some of it under water.
void DrawBenchFrame() {
    ResizeScreen(Width, Height);
    for (int r = 0; r < Height; ++r) {
        for (int c = 0; c < Width; ++c) {
            const int i = r * Width + c;
            AlbedoBuffer[i] = {uint8_t(90 + c % 50), uint8_t(120 + r % 60), uint8_t(60 + (r * c) % 80), 0};
            if (r < Height / 3) {
                DepthBuffer[i] = 300.0f;
                PositionBuffer[i] = {0, 0, 0, 0};
                NormalBuffer[i] = {0, -1, 0, 0};
            } else if (c >= 100 && c < 130 && r < 90) {
                DepthBuffer[i] = 12.0f;
                PositionBuffer[i] = {1030, 1012, 20, 0};
                NormalBuffer[i] = {0, -1, 0, 0};
            } else {
                const float distance = 300.0f * float(Height - r) / float(Height - Height / 3);
                const float across = (float(c) - Width / 2) * distance / Width;
                const float x = 1024.0f + across, y = 1000.0f + distance;
                const float z = 14.0f + 6.0f * std::sin(x * 0.1f) * std::cos(y * 0.07f);
                DepthBuffer[i] = distance;
                PositionBuffer[i] = {x, y, z, 0};
                const float nx = -0.6f * std::cos(x * 0.1f), ny = 0.4f * std::sin(y * 0.07f);
                const float length = std::sqrt(nx * nx + ny * ny + 1.0f) + NormaliseGuard;
                NormalBuffer[i] = {nx / length, ny / length, 1.0f / length, 0};
            }
        }
    }
}

void UseGameSettings() {
    Settings.view_dist = 300;
    Settings.waterlevel = 12.0f;
    Settings.L_Light_Enabled = 1;
    Settings.L_Light_Abmient = 0.8f;
    Settings.L_Fog_Enabled = 1;
    Settings.L_Fog_R = 168;
    Settings.L_Fog_G = 186;
    Settings.L_Fog_B = 204;
    Settings.L_Bloom_Enabled = 1;
    Settings.L_Bloom_Threshold = 200;
    Settings.L_Bloom_High = 0.04f;
    Settings.L_Bloom_Low = 0.0f;
    Settings.L_HDR_Nonlinear_Tonemaping_Enabled = 0;
}

// Explosion lights scattered over the ground in front of the eye.
void AddExplosions(int count) {
    LightList.count = 0;
    for (int j = 0; j < count; ++j)
        AddLight({1024.0f + float(j % 10) * 6.0f - 30.0f, 1005.0f + float(j / 10) * 8.0f, 18.0f, 0}, 225.0f, 5.0f,
                 1.0f);
}

void BenchPostProcess() {
    DrawBenchFrame();
    UseGameSettings();
    FrameStep = 0.3f;
    for (int lights : {1, 10, 100}) {
        AddExplosions(lights - 1);  // PostProcess adds the sky light
        const int explosions = LightList.count;
        const double ms = MedianMilliseconds(200, [&](int) {
            DamageFlashTimer = 4.0f;
            PostProcess();
            LightList.count = explosions;  // what AgeLights does to the sky light
        });
        char name[80];
        std::snprintf(name, sizeof name, "effects.post_process.%dx%d.lights%d", Width, Height, lights);
        Report(name, ms, "ms");
    }
    LightList.count = 0;
}

void BenchLightingAndBloom() {
    DrawBenchFrame();
    UseGameSettings();
    // The usual frame has the sky light alone, or with one or two explosions.
    for (int lights : {1, 2, 3, 10, 100}) {
        AddExplosions(lights - 1);
        AddLight({0, -2048, 1000, 0}, 16777216.0f, 1.0f, 0.0f);
        const double ms = MedianMilliseconds(200, [](int) { ApplyLighting(); });
        const double literal = MedianMilliseconds(100, [](int) { LiteralLighting(); });
        char name[80];
        std::snprintf(name, sizeof name, "effects.lighting.%dx%d.lights%d", Width, Height, lights);
        Report(name, ms, "ms");
        std::snprintf(name, sizeof name, "effects.lighting_plain.%dx%d.lights%d", Width, Height, lights);
        Report(name, literal, "ms");
        std::snprintf(name, sizeof name, "effects.lighting.%dx%d.lights%d.speedup", Width, Height, lights);
        Report(name, literal / ms, "x");
    }
    LightList.count = 0;
    const double ms = MedianMilliseconds(200, [](int) {
        std::copy(AlbedoBuffer, AlbedoBuffer + Width * Height, FinalBuffer);  // bloom adds onto the image in place
        ApplyBloom();
    });
    Report("effects.bloom.240x130", ms, "ms");
}

BenchRegistration postProcess("effects.post_process", BenchPostProcess);
BenchRegistration lightingAndBloom("effects.lighting_bloom", BenchLightingAndBloom);

}  // namespace
