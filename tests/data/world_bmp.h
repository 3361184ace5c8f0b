// Reads the generator's 24-bit bottom-up BMP files back for the world tests.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/canvas.h"

// Returns an empty Canvas when the file is shorter than the 54-byte header.
inline Canvas ReadWorldBmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (f.size() < 54) return Canvas();
    auto le32 = [&](size_t at) { return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24; };
    const int w = int(le32(18)), h = int(le32(22));
    // Rows are padded to four bytes: width 5 gives 15 bytes, stored as 16.
    const size_t offset = le32(10), stride = (size_t(w) * 3 + 3) / 4 * 4;
    // Also empty when the file holds fewer pixel rows than the header promises.
    if (f.size() < offset + stride * size_t(h)) return Canvas();
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The last stored row is the top, and each pixel is stored blue, green, red.
            const uint8_t* p = f.data() + offset + size_t(h - 1 - y) * stride + size_t(x) * 3;
            c.at(x, y) = {p[2], p[1], p[0]};
        }
    return c;
}
