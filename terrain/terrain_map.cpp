// Building the landscape maps from the two pictures, and the cell normals.
#include <emmintrin.h>

#include <cmath>
#include <cstring>

#include "draw/image.h"
#include "shell/fatal.h"
#include "terrain/height_bounds.h"
#include "terrain/terrain.h"
#include "terrain/terrain_heights.h"

alignas(64) TerrainCell TerrainMap[TerrainSize * TerrainSize];
alignas(64) Vec4 TerrainNormals[TerrainSize * TerrainSize];
alignas(64) uint8_t TerrainHeights[HeightStride * HeightStride];

namespace {

// The builder addresses the pictures in place, so a picture of any other size
// would be read out of bounds.
void CheckLandscapePicture(const Image* image, const char* what, const char* file) {
    if (!image || !image->pixels)
        FatalError("The %s picture %s is not loaded.", what, file);
    if (image->width != TerrainSize || image->height != TerrainSize)
        FatalError("The %s picture %s must be %d x %d pixels, not %d x %d.", what, file, TerrainSize,
                   TerrainSize, image->width, image->height);
    if (image->stride != ((3 * image->width + 3) / 4) * 4)
        FatalError("The %s picture %s has a row length of %d bytes; 24-bit rows of %d pixels take %d.",
                   what, file, image->stride, image->width, ((3 * image->width + 3) / 4) * 4);
}

float HeightAt(int row, int col) {
    return TerrainMap[(row & TerrainMask) * TerrainSize + (col & TerrainMask)].height;
}

// Normal of one cell from its own height byte and its four neighbours', as the
// sum of the four unit quadrant normals, renormalised. Plain scalar version;
// BuildTerrain runs the same operations four cells at a time.
Vec4 CellNormal(float h0, float up, float right, float down, float left) {
    float a = up - h0, b = right - h0, c = down - h0, d = left - h0;
    float q[4][3] = {{-a, -b, 1.0f}, {-a, d, 1.0f}, {c, -b, 1.0f}, {c, d, 1.0f}};
    float s[3] = {0.0f, 0.0f, 0.0f};
    for (auto& v : q) {
        float g = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) + NormaliseGuard;
        v[0] = v[0] / g;
        v[1] = v[1] / g;
        v[2] = v[2] / g;
    }
    for (int k = 0; k < 3; ++k) s[k] = ((q[0][k] + q[1][k]) + q[2][k]) + q[3][k];
    float g = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]) + NormaliseGuard;
    return {s[0] / g, s[1] / g, s[2] / g, 0.0f};
}

__m128 Length(__m128 x, __m128 y, __m128 z) {
    return _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)));
}

struct Quadrant {
    __m128 x, y, z;
};

// One unit quadrant normal (qx, qy, 1) / (length + guard).
Quadrant UnitQuadrant(__m128 qx, __m128 qy) {
    const __m128 one = _mm_set1_ps(1.0f);
    __m128 g = _mm_add_ps(Length(qx, qy, one), _mm_set1_ps(NormaliseGuard));
    return {_mm_div_ps(qx, g), _mm_div_ps(qy, g), _mm_div_ps(one, g)};
}

// Normals of one map row, four cells at a time. above/here/below hold the
// heights of rows row+1, row, row-1 as floats, here with one wrapped cell on
// each side (here[0] is column 2047, here[2049] column 0).
void ComputeRowNormals(int row, const float* above, const float* here, const float* below) {
    const __m128 sign = _mm_set1_ps(-0.0f);
    Vec4* out = TerrainNormals + row * TerrainSize;
    for (int col = 0; col < TerrainSize; col += 4) {
        __m128 h0 = _mm_loadu_ps(here + col + 1);
        __m128 a = _mm_sub_ps(_mm_loadu_ps(above + col), h0);
        __m128 b = _mm_sub_ps(_mm_loadu_ps(here + col + 2), h0);
        __m128 c = _mm_sub_ps(_mm_loadu_ps(below + col), h0);
        __m128 d = _mm_sub_ps(_mm_loadu_ps(here + col), h0);
        __m128 na = _mm_xor_ps(a, sign), nb = _mm_xor_ps(b, sign);
        Quadrant q1 = UnitQuadrant(na, nb), q2 = UnitQuadrant(na, d);
        Quadrant q3 = UnitQuadrant(c, nb), q4 = UnitQuadrant(c, d);
        __m128 sx = _mm_add_ps(_mm_add_ps(_mm_add_ps(q1.x, q2.x), q3.x), q4.x);
        __m128 sy = _mm_add_ps(_mm_add_ps(_mm_add_ps(q1.y, q2.y), q3.y), q4.y);
        __m128 sz = _mm_add_ps(_mm_add_ps(_mm_add_ps(q1.z, q2.z), q3.z), q4.z);
        __m128 g = _mm_add_ps(Length(sx, sy, sz), _mm_set1_ps(NormaliseGuard));
        __m128 x = _mm_div_ps(sx, g), y = _mm_div_ps(sy, g), z = _mm_div_ps(sz, g);
        __m128 w = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(x, y, z, w);
        _mm_store_ps(&out[col].x, x);
        _mm_store_ps(&out[col + 1].x, y);
        _mm_store_ps(&out[col + 2].x, z);
        _mm_store_ps(&out[col + 3].x, w);
    }
}

void LoadRowHeights(int row, float* dst) {
    const TerrainCell* cells = TerrainMap + (row & TerrainMask) * TerrainSize;
    for (int col = 0; col < TerrainSize; ++col) dst[col + 1] = cells[col].height;
    dst[0] = dst[TerrainSize];
    dst[TerrainSize + 1] = dst[1];
}

}  // namespace

void RefreshCellHeight(int row, int col) {
    row &= TerrainMask;
    col &= TerrainMask;
    uint8_t h = TerrainMap[row * TerrainSize + col].height;
    if (h == TerrainHeights[row * HeightStride + col]) return;
    TerrainHeights[row * HeightStride + col] = h;
    RefreshHeightBound(row, col);
    if (col == 0) TerrainHeights[row * HeightStride + TerrainSize] = h;
    if (row == 0) TerrainHeights[TerrainSize * HeightStride + col] = h;
    if (row == 0 && col == 0) TerrainHeights[TerrainSize * HeightStride + TerrainSize] = h;
}

void RefreshAllHeights() {
    for (int row = 0; row < TerrainSize; ++row) {
        uint8_t* dst = TerrainHeights + row * HeightStride;
        const TerrainCell* src = TerrainMap + row * TerrainSize;
        for (int col = 0; col < TerrainSize; ++col) dst[col] = src[col].height;
        dst[TerrainSize] = dst[0];
    }
    std::memcpy(TerrainHeights + TerrainSize * HeightStride, TerrainHeights, HeightStride);
    RebuildHeightBounds();
}

void ComputeCellNormal(int row, int col) {
    TerrainNormals[(row & TerrainMask) * TerrainSize + (col & TerrainMask)] =
        CellNormal(HeightAt(row, col), HeightAt(row + 1, col), HeightAt(row, col + 1), HeightAt(row - 1, col),
                   HeightAt(row, col - 1));
    RefreshCellHeight(row, col);
    RefreshCellHeight(row + 1, col);
    RefreshCellHeight(row - 1, col);
    RefreshCellHeight(row, col + 1);
    RefreshCellHeight(row, col - 1);
}

void BuildTerrain() {
    CheckLandscapePicture(TerrainColourImage, "terrain colour", "data/lcm.bmp");
    CheckLandscapePicture(TerrainHeightImage, "terrain height", "data/lhm.bmp");

    // Map row 0 is the top row of the pictures as seen, i.e. the last stored row.
    for (int row = 0; row < TerrainSize; ++row) {
        int stored = TerrainSize - 1 - row;
        const uint8_t* colour = TerrainColourImage->pixels + stored * TerrainColourImage->stride;
        const uint8_t* height = TerrainHeightImage->pixels + stored * TerrainHeightImage->stride;
        TerrainCell* cells = TerrainMap + row * TerrainSize;
        for (int col = 0; col < TerrainSize; ++col)
            cells[col] = {colour[3 * col], colour[3 * col + 1], colour[3 * col + 2], height[3 * col]};
    }
    RefreshAllHeights();

    // Three rows of float heights roll down the map: rows row-1, row, row+1.
    static float rows[3][TerrainSize + 2];
    float* below = rows[0];
    float* here = rows[1];
    float* above = rows[2];
    LoadRowHeights(-1, below);
    LoadRowHeights(0, here);
    for (int row = 0; row < TerrainSize; ++row) {
        LoadRowHeights(row + 1, above);
        ComputeRowNormals(row, above + 1, here, below + 1);
        float* spare = below;
        below = here;
        here = above;
        above = spare;
    }
}
