// Terrain: building the maps, and one frame of the renderer at 240 x 130 with a
// view distance of 300, against the plain step-by-step renderer and against a
// bare march that only reads the height at every step and projects it (what
// any renderer of this kind must do at the least).
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/bench.h"
#include "console/screen.h"
#include "draw/image.h"
#include "shell/config.h"
#include "terrain/reference/render_reference.h"
#include "terrain/render_common.h"
#include "terrain/terrain.h"
#include "terrain/terrain_march.h"

// The bare march's result, visible outside this file so that the compiler
// cannot drop the march as unused.
int BareMarchSink[240];  // one per column at 240 x 130

namespace {

constexpr int Width = 240, Height = 130, ViewDist = 300;

// A 24-bit picture in memory, for when data/ has not been generated.
Image* MakePicture(uint32_t (*pixel)(int x, int y)) {
    const int stride = 3 * TerrainSize;
    Image* image = new Image{TerrainSize, TerrainSize, stride, nullptr, nullptr};
    image->file = new uint8_t[size_t(stride) * TerrainSize];
    image->pixels = image->file;
    for (int y = 0; y < TerrainSize; ++y)
        for (int x = 0; x < TerrainSize; ++x) {
            uint32_t c = pixel(x, y);
            uint8_t* p = image->pixels + size_t(y) * stride + 3 * x;
            p[0] = c & 0xFF, p[1] = c >> 8 & 0xFF, p[2] = c >> 16 & 0xFF;
        }
    return image;
}

// Rolling hills that tile: a few sine waves whose periods divide the map.
uint32_t SyntheticHeight(int x, int y) {
    const float k = 6.2831853f / TerrainSize;
    float h = 110.0f + 60.0f * std::sin(3 * k * x) * std::cos(2 * k * y) + 40.0f * std::sin(11 * k * (x + y)) +
              20.0f * std::cos(29 * k * x - 17 * k * y);
    uint32_t b = uint32_t(h < 0 ? 0 : h > 255 ? 255 : h);
    return b * 0x010101u;
}
uint32_t SyntheticColour(int x, int y) { return uint32_t((x * 7) & 0xFF) | uint32_t((y * 3) & 0xFF) << 8 | 0x400000u; }

bool FileExists(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

void LoadLandscape() {
    if (TerrainColourImage && TerrainHeightImage) return;
    const char* colour = GLOOMWAKE_SOURCE_DIR "/data/lcm.bmp";
    const char* height = GLOOMWAKE_SOURCE_DIR "/data/lhm.bmp";
    if (FileExists(colour) && FileExists(height)) {
        TerrainColourImage = LoadBmp(colour);
        TerrainHeightImage = LoadBmp(height);
        std::fprintf(stderr, "terrain: landscape from data/lhm.bmp and data/lcm.bmp\n");
    } else {
        TerrainColourImage = MakePicture(SyntheticColour);
        TerrainHeightImage = MakePicture(SyntheticHeight);
        std::fprintf(stderr, "terrain: data/ not generated, using a synthetic landscape of sine hills\n");
    }
}

struct View {
    Vec4 eye, dir;
};

// The player's view: eye 3.5 above the ground, over eight places and headings.
std::vector<View> Views() {
    std::vector<View> views;
    for (int k = 0; k < 8; ++k) {
        float x = 128.0f + 251.0f * k, y = 1900.0f - 233.0f * k, heading = 0.785398f * k + 0.3f;
        views.push_back({{x, y, SampleHeight(x, y) + 3.5f, 0.0f}, {-std::sin(heading), std::cos(heading), 0.0f, 0.0f}});
    }
    return views;
}

// The game's own screen buffers at the benchmark's size.
struct Screen {
    Screen() { ResizeScreen(Width, Height); }
    void Clear() { std::fill(DepthBuffer, DepthBuffer + Width * Height, ViewDist + 2.0f); }
};

// Height and projection at every step of every column, nothing painted.
void BareMarch(Vec4 eye, Vec4 dir) {
    const CameraBasis basis = MakeCameraBasis(dir);
    const int samples = 4 * (Settings.view_dist - 2) + 1;
    for (int c = 0; c < ScreenWidth; ++c) {
        const ColumnRay ray = MakeColumnRay(basis, c, ScreenWidth);
        const ColumnMarch march(eye, ray, float(ScreenHeight), Settings.waterlevel, FarSampleLimit(Settings.view_dist));
        __m128i top = _mm_set1_epi32(-1);
        for (int k = 0; k < samples; k += 4) {
            __m128i rows = _mm_cvttps_epi32(march.Samples(ColumnMarch::Distances(k)).row);
            __m128i higher = _mm_cmpgt_epi32(rows, top);
            top = _mm_or_si128(_mm_and_si128(higher, rows), _mm_andnot_si128(higher, top));
        }
        alignas(16) int lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), top);
        BareMarchSink[c] = lanes[0] + lanes[1] + lanes[2] + lanes[3];
    }
}

// Processor time of this thread, in milliseconds: on a shared machine the wall
// clock also counts the time other programs run.
double ThreadMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

// The three are timed in turns, view by view, so that whatever else the
// machine is doing weighs on all of them alike. The depth buffer is cleared
// before every frame, outside the timing.
void RunTerrain() {
    LoadLandscape();
    std::vector<double> build;
    for (int run = 0; run < 5; ++run) {
        double start = ThreadMilliseconds();
        BuildTerrain();
        build.push_back(ThreadMilliseconds() - start);
    }
    std::sort(build.begin(), build.end());
    Report("terrain.build", build[build.size() / 2], "ms");

    Settings.view_dist = ViewDist;
    Settings.waterlevel = 12.0f;
    Screen screen;
    const std::vector<View> views = Views();
    std::vector<double> render, reference, bare;
    auto time = [&](std::vector<double>& into, void (*draw)(Vec4, Vec4), const View& view) {
        screen.Clear();
        double start = ThreadMilliseconds();
        draw(view.eye, view.dir);
        into.push_back(ThreadMilliseconds() - start);
    };
    for (int round = 0; round < 20; ++round)
        for (const View& view : views) {
            time(render, RenderTerrain, view);
            time(bare, BareMarch, view);
            if (round % 5 == 0) time(reference, RenderTerrainReference, view);
        }
    auto median = [](std::vector<double>& times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    const double renderMs = median(render), referenceMs = median(reference), bareMs = median(bare);
    Report("terrain.render.240x130", renderMs, "ms");
    Report("terrain.reference.240x130", referenceMs, "ms");
    Report("terrain.bare_march.240x130", bareMs, "ms");
    Report("terrain.render_vs_bare_march.240x130", renderMs / bareMs, "x");
    Report("terrain.reference_vs_render.240x130", referenceMs / renderMs, "x");
}

BenchRegistration registration("terrain", RunTerrain);

}  // namespace
