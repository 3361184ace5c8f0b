/*
 * Hashes lattice coordinates and a seed into 32 bits, and builds noise from that hash. Corner
 * turns a hash into a gradient dot product, Gradient blends four corners into one octave, and
 * FractalSum adds octaves whose lattice periods match the domain, so the result tiles. Sin and Cos
 * are a separate polynomial sine and cosine for angles.
 */
#include "tools/world/noise.h"

#include <cmath>

namespace world {

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

uint32_t Hash(int32_t x, int32_t y, int32_t z, uint32_t seed) {
    // z is folded into the seed first, so the three-coordinate hash is the two-coordinate one with
    // a seed that depends on z.
    return Hash(x, y, Hash(z, 0, seed));
}

float Hash01(int32_t x, int32_t y, uint32_t seed) {
    // Keeps the top 24 bits, which a float holds exactly, and scales them by 2^-24, so the result
    // runs from 0 to 1 - 2^-24 and never reaches 1.
    return float(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {

// Sixteen unit directions, evenly spread around the circle.
const float GradX[16] = {1.0f,        0.9238795f,  0.7071068f,  0.3826834f,  0.0f,        -0.3826834f,
                         -0.7071068f, -0.9238795f, -1.0f,       -0.9238795f, -0.7071068f, -0.3826834f,
                         0.0f,        0.3826834f,  0.7071068f,  0.9238795f};
const float GradY[16] = {0.0f,        0.3826834f,  0.7071068f,  0.9238795f,  1.0f,        0.9238795f,
                         0.7071068f,  0.3826834f,  0.0f,        -0.3826834f, -0.7071068f, -0.9238795f,
                         -1.0f,       -0.9238795f, -0.7071068f, -0.3826834f};

// Periods are powers of two (0: no period).
inline int Wrap(int v, int period) { return period > 0 ? (v & (period - 1)) : v; }

// int() truncates toward zero, so a negative non-integer is stepped down by one: -1.5 truncates to
// -1, which is above -1.5, so the result is -2.
inline int Floor(float v) {
    const int i = int(v);
    return float(i) > v ? i - 1 : i;
}

inline float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

inline float Corner(int ix, int iy, float dx, float dy, uint32_t seed) {
    // The low four bits of the corner's hash pick one of the sixteen directions, and the corner
    // contributes the dot product of that direction with the offset from the corner.
    const uint32_t g = Hash(ix, iy, seed) & 15u;
    return GradX[g] * dx + GradY[g] * dy;
}

}  // namespace

float Gradient(float x, float y, int periodX, int periodY, uint32_t seed) {
    const int x0 = Floor(x), y0 = Floor(y);
    const float dx = x - float(x0), dy = y - float(y0);
    // Only the corner indices are wrapped, so the pattern repeats: with periodX 4, x0 = 3 gives ax
    // = 3 and bx = 0, and the cell after 3 reuses corner 0's gradient.
    const int ax = Wrap(x0, periodX), bx = Wrap(x0 + 1, periodX);
    const int ay = Wrap(y0, periodY), by = Wrap(y0 + 1, periodY);
    const float n00 = Corner(ax, ay, dx, dy, seed);
    const float n10 = Corner(bx, ay, dx - 1.0f, dy, seed);
    const float n01 = Corner(ax, by, dx, dy - 1.0f, seed);
    const float n11 = Corner(bx, by, dx - 1.0f, dy - 1.0f, seed);
    const float u = Fade(dx), v = Fade(dy);
    const float a = n00 + (n10 - n00) * u;
    const float b = n01 + (n11 - n01) * u;
    return (a + (b - a) * v) * 1.41f;
}

namespace {
// Octaves of gradient noise; the y period follows the x one, or is none.
float FractalSum(float px, float py, float sizeX, bool wrapY, int baseCells, int octaves, float persistence,
                 uint32_t seed) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    int cells = baseCells;
    for (int k = 0; k < octaves; ++k) {
        const float scale = float(cells) / sizeX;
        // Octave k has baseCells * 2^k cells across sizeX, and its period is that same count, so
        // px = sizeX lands back on lattice cell 0. With sizeX 256 and baseCells 4, the scales are
        // 1/64, 1/32 and so on. Each octave gets its own seed.
        sum += amplitude * Gradient(px * scale, py * scale, cells, wrapY ? cells : 0, seed + uint32_t(k) * 7919u);
        total += amplitude;
        amplitude *= persistence;
        cells *= 2;
    }
    // Dividing by the summed amplitudes keeps the range of one octave: three octaves at
    // persistence 0.5 give total 1.75.
    return sum / total;
}
}  // namespace

float Fractal(float px, float py, float size, int baseCells, int octaves, float persistence,
              uint32_t seed) {
    return FractalSum(px, py, size, true, baseCells, octaves, persistence, seed);
}

float FractalX(float px, float py, float sizeX, int baseCells, int octaves, float persistence,
               uint32_t seed) {
    return FractalSum(px, py, sizeX, false, baseCells, octaves, persistence, seed);
}

float Sin(float radians) {
    // Reduce to [-pi, pi], then to [-pi/2, pi/2] by symmetry.
    const float turns = std::floor(radians * (1.0f / (2.0f * Pi)) + 0.5f);
    // turns is the nearest whole turn, so x lands in [-pi, pi]. Then sin(pi - x) = sin(x) folds it
    // into [-pi/2, pi/2]. For 4 radians, turns is 1, x is -2.283, and the fold gives -0.858, whose
    // sine is about -0.757, the sine of 4.
    float x = radians - turns * (2.0f * Pi);
    if (x > 0.5f * Pi) x = Pi - x;
    if (x < -0.5f * Pi) x = -Pi - x;
    const float x2 = x * x;
    // Taylor series to x^11: plenty for pictures.
    return x * (1.0f - x2 / 6.0f * (1.0f - x2 / 20.0f * (1.0f - x2 / 42.0f * (1.0f - x2 / 72.0f * (1.0f - x2 / 110.0f)))));
}

// cos(r) equals sin(r + pi/2).
float Cos(float radians) { return Sin(radians + 0.5f * Pi); }

}  // namespace world
