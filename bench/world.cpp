// The world: filling the entity table for a new game, and drawing every record
// as a billboard at 240 x 130 with a view distance of 300. Run from the
// repository root: with data/ generated the real pictures and landscape are
// used, otherwise plain pictures over synthetic hills (a line on stderr says
// which).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/bench.h"
#include "console/screen.h"
#include "draw/image.h"
#include "draw/scene.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "terrain/terrain.h"
#include "world/entity.h"

namespace {

// Every figure in this file is named for this screen size, and the view distance matches the one
// the depth buffer is cleared to.
constexpr int Width = 240, Height = 130, ViewDist = 300;

bool FileExists(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// A 32 x 32 picture: a disc of one colour on a colour-keyed background.
Image* PlainPicture(uint8_t shade) {
    constexpr int size = 32, stride = 3 * size;
    uint8_t* bytes = new uint8_t[stride * size]();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = x - size / 2, dy = y - size / 2;
            if (dx * dx + dy * dy < 14 * 14) {
                uint8_t* p = bytes + y * stride + 3 * x;
                p[0] = shade, p[1] = uint8_t(shade / 2), p[2] = 200;
            }
        }
    return new Image{size, size, stride, bytes, bytes};
}

void SyntheticWorld() {
    Settings.waterlevel = 12.0f;
    // Every set and animation gets four frames with shade 20 * set + frame, which wraps as a
    // uint8_t once it passes 255.
    for (int set = 0; set < SpriteSets; ++set)
        for (int animation = 0; animation < AnimationsPerSet; ++animation) {
            MonsterFrameCount[set][animation] = 4;
            for (int frame = 0; frame < 4; ++frame)
                MonsterFrames[set][animation][frame] = PlainPicture(uint8_t(20 * set + frame));
        }
    BombImage = PlainPicture(1);
    BodyImage = PlainPicture(2);
    for (int k = 0; k < 11; ++k) ExplosionFrames[k] = PlainPicture(uint8_t(100 + k));
    for (int k = 0; k < 2; ++k) {
        TreeImages[k] = PlainPicture(uint8_t(150 + k));
        LeavesImages[k] = PlainPicture(uint8_t(160 + k));
    }
    TuyaImage = PlainPicture(170);
    MushroomImage = PlainPicture(180);
    // The sine periods divide TerrainSize, so the hills tile. Heights are clamped to 0 through 255
    // and stored in each cell's fourth byte, with every normal pointing straight up.
    const float k = 6.2831853f / TerrainSize;
    for (int row = 0; row < TerrainSize; ++row)
        for (int col = 0; col < TerrainSize; ++col) {
            const float h = 110.0f + 60.0f * std::sin(3 * k * row) * std::cos(2 * k * col) +
                            40.0f * std::sin(11 * k * (row + col));
            TerrainCell& cell = TerrainMap[row * TerrainSize + col];
            cell = {90, 140, 70, uint8_t(std::clamp(h, 0.0f, 255.0f))};
            TerrainNormals[row * TerrainSize + col] = {0, 0, 1, 0};
        }
}

// The flag is set before loading, so later calls never retry, even after a fallback. The view
// distance and screen size are set on both paths.
void PrepareWorld() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    if (FileExists("config.lua") && FileExists("data/bomb.bmp") && FileExists("data/lhm.bmp")) {
        ReadConfig();
        LoadAssets();
        BuildTerrain();
        std::fprintf(stderr, "world: pictures and landscape from data/\n");
    } else {
        SyntheticWorld();
        std::fprintf(stderr, "world: data/ not found here, using plain pictures over synthetic hills\n");
    }
    Settings.view_dist = ViewDist;
    ResizeScreen(Width, Height);
}

void StartPlayer() {
    PlayerPos = Vec4{1024.0f, 1024.0f, 20.0f, 0.0f};
    PlayerHeading = 0.0f;
}

void BenchPopulate() {
    PrepareWorld();
    // Nine runs with seeds 1 to 9, each repopulating from the same start, and the median time is
    // reported.
    const double ms = MedianMilliseconds(9, [](int run) {
        StartPlayer();
        Srand(uint32_t(run + 1));
        PopulateWorld();
    });
    Report("world.populate", ms, "ms");
}

// The player's view over eight places and headings, eye 3.5 above the ground,
// with the terrain drawn first so that the depth test hides what hills hide.
void BenchDrawEntities() {
    PrepareWorld();
    StartPlayer();
    Srand(1);
    PopulateWorld();
    FrameStep = 0.3f;
    const int pixels = Width * Height;
    std::vector<double> times;
    std::vector<float> terrainDepth(pixels);
    for (int view = 0; view < 8; ++view) {
        // Eight views spread over the map. View 2, for example, sits at (1098, 978) with heading
        // 0.785398 * 2 + 0.3 ≈ 1.87.
        const float x = 1024.0f + 37.0f * view, y = 1024.0f - 23.0f * view;
        PlayerPos = Vec4{x, y, 0.0f, 0.0f};
        const float g = SampleHeight(x, y);
        // The eye is 3.5 above the ground, or above the water where the water lies higher.
        PlayerPos.z = (Settings.waterlevel > g ? Settings.waterlevel : g) + 3.5f;
        PlayerHeading = 0.785398f * view + 0.3f;
        std::fill(DepthBuffer, DepthBuffer + pixels, float(ViewDist) + 2.0f);
        RenderTerrain(PlayerPos, ForwardVector());
        // The terrain is drawn once per view, and its depth is copied back before each of the 40
        // timed draws. Every DrawEntities call therefore starts from the same occlusion, and 320
        // times are collected.
        std::copy(DepthBuffer, DepthBuffer + pixels, terrainDepth.begin());
        for (int frame = 0; frame < 40; ++frame) {
            std::copy(terrainDepth.begin(), terrainDepth.end(), DepthBuffer);
            const auto start = std::chrono::steady_clock::now();
            DrawEntities();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    // Of the 320 times, element 160 is the one reported.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    Report("scene.draw_entities.240x130", times[times.size() / 2], "ms");
}

BenchRegistration populate("world.populate", BenchPopulate);
BenchRegistration drawEntities("scene.draw_entities", BenchDrawEntities);

}  // namespace
