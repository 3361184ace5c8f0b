// The four cells and weights of a bilinear terrain sample, shared by the
// samplers and the renderer so that every reader weighs the cells alike.
#pragma once
#include <cmath>
#include "terrain/terrain.h"

// Map index of an already floored coordinate, wrapped to 0..2047. Coordinates
// beyond the int range are integers already and wrap through fmod; NaN and
// infinities land on cell 0.
inline int WrapFloored(float floored) {
    if (floored >= -2147483648.0f && floored < 2147483648.0f) return static_cast<int>(floored) & TerrainMask;
    float m = std::fmod(floored, 2048.0f);
    return m == m ? static_cast<int>(m) & TerrainMask : 0;
}

struct BilinearCells {
    int c00, c01, c10, c11;  // TerrainMap indices of (ix, iy), (ix, iy+1), (ix+1, iy), (ix+1, iy+1)
    float w00, w01, w10, w11;
};

inline BilinearCells BilinearAt(float x, float y) {
    float fx0 = std::floor(x), fy0 = std::floor(y);
    float fx = x - fx0, fy = y - fy0;
    int ix = WrapFloored(fx0), iy = WrapFloored(fy0);
    int ix1 = (ix + 1) & TerrainMask, iy1 = (iy + 1) & TerrainMask;
    BilinearCells b;
    b.c00 = ix * TerrainSize + iy;
    b.c01 = ix * TerrainSize + iy1;
    b.c10 = ix1 * TerrainSize + iy;
    b.c11 = ix1 * TerrainSize + iy1;
    b.w00 = (1.0f - fx) * (1.0f - fy);
    b.w01 = (1.0f - fx) * fy;
    b.w10 = fx * (1.0f - fy);
    b.w11 = fx * fy;
    return b;
}

// Weighted sum of four values, always in this order.
inline float Blend(const BilinearCells& b, float v00, float v01, float v10, float v11) {
    return ((b.w00 * v00 + b.w01 * v01) + b.w11 * v11) + b.w10 * v10;
}
