// Shared pieces of the drawing tests: BMP files built in memory, and a screen
// buffer set of any size owned by the test.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "console/screen.h"
#include "draw/image.h"

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// A 24-bit bottom-up BMP; rows are given top row first. `gap` puts extra bytes
// between the header and the pixel array.
inline std::vector<uint8_t> MakeBmp(int width, int height, const std::vector<Rgb>& topDown, int gap = 0) {
    const int stride = (3 * width + 3) / 4 * 4;
    const int offset = 54 + gap;
    std::vector<uint8_t> bytes(size_t(offset) + size_t(stride) * height, 0);
    auto put32 = [&](int at, uint32_t v) {
        for (int k = 0; k < 4; ++k) bytes[at + k] = uint8_t(v >> (8 * k));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, uint32_t(bytes.size()));
    put32(10, uint32_t(offset));
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bytes.data() + offset + size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const Rgb& c = topDown[size_t(y) * width + x];
            row[3 * x] = c.blue;
            row[3 * x + 1] = c.green;
            row[3 * x + 2] = c.red;
        }
    }
    return bytes;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A picture held by the test, addressed the way the loader addresses it.
struct TestPicture {
    std::vector<uint8_t> bytes;
    Image image;
    TestPicture(int width, int height, const std::vector<Rgb>& topDown) : bytes(MakeBmp(width, height, topDown)) {
        image = {width, height, (3 * width + 3) / 4 * 4, bytes.data(), bytes.data() + 54};
    }
};

// Screen buffers of exactly width x height elements, so that the address
// sanitizer sees any read or write past them.
struct TestScreen {
    std::vector<float> depth;
    std::vector<Vec4> position, normal;
    std::vector<Pixel> albedo, lit, final, bloom;
    std::vector<ConsoleCell> cells;

    TestScreen(int width, int height) {
        const size_t n = size_t(width) * size_t(height);
        depth.assign(n, 100.0f);
        position.assign(n, Vec4{0, 0, 0, 0});
        normal.assign(n, Vec4{0, 0, 0, 0});
        albedo.assign(n, Pixel{0, 0, 0, 0});
        lit = final = bloom = albedo;
        cells.assign(n, ConsoleCell{0, 0, 0});
        ScreenWidth = width;
        ScreenHeight = height;
        ScreenRight = width - 1;
        ScreenBottom = height - 1;
        DepthBuffer = depth.data();
        PositionBuffer = position.data();
        NormalBuffer = normal.data();
        AlbedoBuffer = albedo.data();
        LitBuffer = lit.data();
        FinalBuffer = final.data();
        BloomBuffer = bloom.data();
        CellBuffer = cells.data();
    }
    ~TestScreen() {
        DepthBuffer = nullptr;
        PositionBuffer = NormalBuffer = nullptr;
        AlbedoBuffer = LitBuffer = FinalBuffer = BloomBuffer = nullptr;
        CellBuffer = nullptr;
        ScreenWidth = ScreenHeight = 0;
    }
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;
};

inline Rgb ColourOf(const Pixel& p) { return {p.red, p.green, p.blue}; }
