// Test helpers: landscape pictures made in memory and screen buffers with
// guard bands, so that the terrain code runs without files or a console.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "console/screen.h"
#include "draw/image.h"
#include "terrain/terrain.h"

// A 24-bit bottom-up picture held in memory, addressed like a loaded file.
struct TestPicture {
    std::vector<uint8_t> bytes;
    Image image{};

    // pixel(x, y) gives blue, green, red of picture column x, row y (0 = top).
    TestPicture(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
        int stride = ((3 * width + 3) / 4) * 4;
        bytes.assign(static_cast<size_t>(stride) * (height > 0 ? height : 0), 0);
        image = {width, height, stride, bytes.data(), bytes.data()};
        for (int y = 0; y < height; ++y) {
            uint8_t* row = bytes.data() + static_cast<size_t>(height - 1 - y) * stride;
            for (int x = 0; x < width; ++x) {
                uint32_t c = pixel(x, y);
                row[3 * x] = c & 0xFF;
                row[3 * x + 1] = c >> 8 & 0xFF;
                row[3 * x + 2] = c >> 16 & 0xFF;
            }
        }
    }
};

// Builds the maps from a height byte and a packed colour per map cell (row, col).
inline void BuildTestTerrain(const std::function<uint8_t(int, int)>& height,
                             const std::function<uint32_t(int, int)>& colour) {
    // Map row R is picture row R (counted from the top).
    TestPicture colours(TerrainSize, TerrainSize, [&](int x, int y) { return colour(y, x); });
    TestPicture heights(TerrainSize, TerrainSize, [&](int x, int y) { return uint32_t(height(y, x)) * 0x010101u; });
    TerrainColourImage = &colours.image;
    TerrainHeightImage = &heights.image;
    BuildTerrain();
    TerrainColourImage = nullptr;
    TerrainHeightImage = nullptr;
}

inline uint32_t HashCell(uint32_t a, uint32_t b, uint32_t seed = 0) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    return h ^ (h >> 15);
}

// A varied landscape that tiles: rolling hills from a coarse lattice, cliffs
// where a hill ends, flat valleys at height 0 (below any water line the tests
// use), a few single-cell spikes, and noisy colours.
inline uint8_t VariedHeight(int row, int col) {
    auto lattice = [](int r, int c) { return HashCell(r & 63, c & 63, 7) % 256; };
    int r0 = row / 32, c0 = col / 32;
    float fr = (row % 32) / 32.0f, fc = (col % 32) / 32.0f;
    float h = lattice(r0, c0) * (1 - fr) * (1 - fc) + lattice(r0 + 1, c0) * fr * (1 - fc) +
              lattice(r0, c0 + 1) * (1 - fr) * fc + lattice(r0 + 1, c0 + 1) * fr * fc;
    if (HashCell(r0, c0, 3) % 5 == 0) h = h > 160 ? 250 : 0;  // plateaus and pits with sheer edges
    if (HashCell(row, col, 11) % 997 == 0) h = 255;
    return static_cast<uint8_t>(h);
}
inline uint32_t VariedColour(int row, int col) { return HashCell(row, col, 5) & 0xFFFFFF; }

// Screen buffers of the given size with guard bands before and after each, all
// filled with a pattern, so that unwritten pixels and stray writes both show.
struct TestScreen {
    static constexpr int Guard = 64;
    std::vector<float> depth;
    std::vector<Vec4> position, normal;
    std::vector<Pixel> albedo;
    int pixels;
    float* depthPixels;
    Vec4* positionPixels;
    Vec4* normalPixels;
    Pixel* albedoPixels;

    TestScreen(int width, int height, float clearDepth) : pixels(width * height) {
        ScreenWidth = width;
        ScreenHeight = height;
        ScreenRight = width - 1;
        ScreenBottom = height - 1;
        size_t n = pixels + 2 * Guard;
        depth.assign(n, clearDepth);
        position.resize(n);
        normal.resize(n);
        albedo.resize(n);
        for (size_t i = 0; i < n; ++i) {
            position[i] = {-1.5f, 2.5f, -3.5f, 4.5f + i};
            normal[i] = {7.25f, -8.25f, 9.25f, -10.25f};
            albedo[i] = {0xA5, 0x5A, 0xC3, 0x3C};
        }
        depthPixels = depth.data() + Guard;
        positionPixels = position.data() + Guard;
        normalPixels = normal.data() + Guard;
        albedoPixels = albedo.data() + Guard;
        Use();
    }

    // Makes these the screen buffers the renderers draw into.
    void Use() {
        DepthBuffer = depthPixels;
        PositionBuffer = positionPixels;
        NormalBuffer = normalPixels;
        AlbedoBuffer = albedoPixels;
    }

    // Depth of pixel (column, row counted from the bottom).
    float DepthAt(int column, int rowFromBottom) const {
        return depthPixels[column + (ScreenHeight - 1 - rowFromBottom) * ScreenWidth];
    }
    int Index(int column, int rowFromBottom) const { return column + (ScreenHeight - 1 - rowFromBottom) * ScreenWidth; }

    bool GuardsIntact(float clearDepth) const {
        for (int k = 0; k < Guard; ++k)
            for (size_t i : {size_t(k), size_t(Guard + pixels + k)})
                if (std::memcmp(&depth[i], &clearDepth, 4) != 0 || albedo[i].blue != 0xA5 || normal[i].x != 7.25f ||
                    position[i].x != -1.5f)
                    return false;
        return true;
    }
};
