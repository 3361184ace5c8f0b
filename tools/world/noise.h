// Deterministic noise and math for the world pictures. Everything here uses
// only +, -, *, / and sqrt on floats, which give the same bits on every
// machine, so the pictures come out byte-identical everywhere.
#pragma once
#include <cstdint>

namespace world {

// 32-bit integer hash of up to three coordinates and a seed.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed);
uint32_t Hash(int32_t x, int32_t y, int32_t z, uint32_t seed);

// Hash mapped to [0, 1).
float Hash01(int32_t x, int32_t y, uint32_t seed);

// Gradient noise in about [-1, 1], periodic: lattice coordinates repeat every
// periodX / periodY lattice cells (powers of two; 0 for no period). (x, y) are in lattice units.
float Gradient(float x, float y, int periodX, int periodY, uint32_t seed);

// Fractal sum of gradient noise over a square domain of `size` pixels that
// tiles: octave k has 2^k x baseCells lattice cells across the domain.
// (px, py) are pixel coordinates; the result is normalised to about [-1, 1].
float Fractal(float px, float py, float size, int baseCells, int octaves, float persistence,
              uint32_t seed);

// The same with the domain periodic in x only (pictures that wrap around
// horizontally, such as the sky); y has no period.
float FractalX(float px, float py, float sizeX, int baseCells, int octaves, float persistence,
               uint32_t seed);

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float edge0, float edge1, float v) {
    const float t = Clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A colour in 0..255 per channel, kept as floats until it is written out.
struct Colour {
    float r, g, b;
};
inline Colour Mix(Colour a, Colour b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)}; }

// sin and cos of radians by range reduction and a polynomial (error < 1e-6).
float Sin(float radians);
float Cos(float radians);

constexpr float Pi = 3.14159265f;

}  // namespace world
