#include "tools/world/landscape_shape.h"

#include <algorithm>
#include <cmath>

#include "tools/world/coarse_field.h"
#include "tools/world/noise.h"
#include "tools/world/world.h"

namespace world {

namespace {

constexpr float Size = float(MapSize);

// Raw relief before it is scaled to height bytes: broad lowlands and
// highlands, rolling hills everywhere, ridged mountain chains where the land
// is high, and a fine ripple so that near ground is never perfectly smooth.
float Relief(float row, float column) {
    const float warpR = Fractal(row, column, Size, 4, 3, 0.5f, 101) * 70.0f;
    const float warpC = Fractal(row, column, Size, 4, 3, 0.5f, 202) * 70.0f;
    const float r = row + warpR, c = column + warpC;

    const float broad = Fractal(r, c, Size, 3, 3, 0.45f, 303);
    const float hills = Fractal(r, c, Size, 12, 5, 0.5f, 404);

    float ridges = 0.0f, amplitude = 1.0f, total = 0.0f;
    int cells = 8;
    for (int k = 0; k < 5; ++k) {
        const float scale = float(cells) / Size;
        const float n = 1.0f - std::fabs(Gradient(r * scale, c * scale, cells, cells, 505 + uint32_t(k) * 31u));
        ridges += amplitude * n * n;
        total += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    ridges /= total;

    const float mountains = SmoothStep(0.12f, 0.5f, broad + 0.25f * hills);
    return broad * 0.85f + hills * 0.42f + mountains * ridges * 1.15f;
}

// Winding channels: where a warped noise crosses zero.
float ChannelDepth(float row, float column) {
    const float warpR = Fractal(row, column, Size, 6, 2, 0.5f, 606) * 90.0f;
    const float warpC = Fractal(row, column, Size, 6, 2, 0.5f, 707) * 90.0f;
    const float n = Fractal(row + warpR, column + warpC, Size, 3, 3, 0.4f, 808);
    return 1.0f - SmoothStep(0.0f, 0.05f, std::fabs(n));
}

}  // namespace

std::vector<uint8_t> MakeHeights() {
    const int n = MapSize;
    const std::vector<float> field = CoarseField(Relief);
    const std::vector<float> channels = CoarseField(ChannelDepth);

    // Scale to height bytes: the lowest fifth of the land lies under the
    // water line, lowlands stay gentle and the land steepens toward the peaks.
    std::vector<float> sample;
    for (size_t i = 0; i < field.size(); i += 61) sample.push_back(field[i]);
    std::sort(sample.begin(), sample.end());
    const float low = sample[0];
    const float water = sample[sample.size() * 15 / 100];
    const float top = sample[sample.size() - 1 - sample.size() / 2000];

    std::vector<uint8_t> heights(size_t(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const float v = field[size_t(r) * n + c];
            float h;
            if (v < water) {
                h = float(WaterByte) - 36.0f * (water - v) / (water - low);
            } else {
                const float t = (v - water) / (top - water);
                h = float(WaterByte) + 196.0f * (0.42f * t + 0.58f * t * t);
            }
            // Channels cut through the lowlands down below the water line.
            const float channel = channels[size_t(r) * n + c];
            if (channel > 0.0f) {
                const float fade = 1.0f - SmoothStep(70.0f, 100.0f, h);
                const float bed = float(WaterByte) - 5.0f;
                if (h > bed) h = Lerp(h, bed, channel * fade);
            }
            // A fine ripple, and a random rounding so gentle slopes do not
            // turn into wide terraces of equal height.
            h += 0.35f * Gradient(float(r) * 0.125f, float(c) * 0.125f, 256, 256, 909);
            h += Hash01(r, c, 1010);
            heights[size_t(r) * n + c] = uint8_t(Clamp(h, 2.0f, 255.0f));
        }

    // Move the land so that the best dry spot with an open view becomes the
    // start point: the map repeats, so this is a plain rotation of the torus.
    int bestRow = StartRow, bestColumn = StartColumn, bestScore = -1;
    for (int r = 0; r < n; r += 32)
        for (int c = 0; c < n; c += 32) {
            const int h = HeightAt(heights, r, c);
            if (h < WaterByte + 10 || h > WaterByte + 50) continue;
            if (!HasOpenView(heights, r, c, 120)) continue;
            // Prefer a view over a lake toward mountains further away.
            int score = 0;
            for (int d = 20; d < 300; d += 4) {
                for (int side = -d / 2; side <= d / 2; side += 8) {
                    const int far = HeightAt(heights, r + side, c + d);
                    if (far < WaterByte && d < 150) score += 1;
                    if (far > h + 50 && d > 100) score += 3;
                }
            }
            if (score > bestScore) bestScore = score, bestRow = r, bestColumn = c;
        }
    std::vector<uint8_t> moved(heights.size());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            moved[size_t(r) * n + c] = uint8_t(HeightAt(heights, r - StartRow + bestRow, c - StartColumn + bestColumn));
    return moved;
}

bool HasOpenView(const std::vector<uint8_t>& heights, int row, int column, int reach) {
    const int eye = HeightAt(heights, row, column) + 14;
    // Rays across the middle of the screen, left to right.
    for (int side = -1; side <= 1; ++side)
        for (int d = 2; d <= reach; ++d) {
            const int r = row + side * d / 3;
            // The ground may rise ahead, but not above a line climbing
            // 1 height byte every 5 cells from the eye.
            if (HeightAt(heights, r, column + d) > eye + d / 5) return false;
        }
    // The ground around the feet is reasonably level.
    for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc)
            if (std::abs(HeightAt(heights, row + dr, column + dc) - HeightAt(heights, row, column)) > 6) return false;
    return true;
}

LandscapeStats MeasureHeights(const std::vector<uint8_t>& heights) {
    long under = 0, steep = 0, cliff = 0;
    int highest = 0;
    for (int r = 0; r < MapSize; ++r)
        for (int c = 0; c < MapSize; ++c) {
            const int h = HeightAt(heights, r, c);
            if (h < WaterByte) ++under;
            highest = std::max(highest, h);
            const int sr = std::abs(HeightAt(heights, r + 1, c) - HeightAt(heights, r - 1, c));
            const int sc = std::abs(HeightAt(heights, r, c + 1) - HeightAt(heights, r, c - 1));
            const int s = std::max(sr, sc);  // twice the slope
            if (s > 4) ++steep;
            if (s > 8) ++cliff;
        }
    const float cells = float(MapSize) * float(MapSize);
    return {100.0f * float(under) / cells, 100.0f * float(steep) / cells, 100.0f * float(cliff) / cells,
            highest, HeightAt(heights, StartRow, StartColumn)};
}

}  // namespace world
