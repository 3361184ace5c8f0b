// The heart of the terrain renderer: four consecutive samples of one column's
// ray at a time, with the ground height read from TerrainHeights and projected
// onto the screen. Every lane performs exactly the float operations of
// SampleHeight and of the projection, in the same order, so the results are
// bit-identical to the one-sample-at-a-time computation.
#pragma once
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "shell/vec4.h"
#include "terrain/render_common.h"
#include "terrain/terrain.h"
#include "terrain/terrain_heights.h"

struct MarchLanes {
    __m128 x, y, height, row;  // ground point and projected row of each sample
};

struct ColumnMarch {
    __m128 camX, camY, camZ, unitX, unitY, unitZ;
    __m128 screenHeight, rayLength, waterLevel, farLimit;

    ColumnMarch(Vec4 camera, const ColumnRay& ray, float height, float water, float far)
        : camX(_mm_set1_ps(camera.x)),
          camY(_mm_set1_ps(camera.y)),
          camZ(_mm_set1_ps(camera.z)),
          unitX(_mm_set1_ps(ray.unit.x)),
          unitY(_mm_set1_ps(ray.unit.y)),
          unitZ(_mm_set1_ps(ray.unit.z)),
          screenHeight(_mm_set1_ps(height)),
          rayLength(_mm_set1_ps(ray.length)),
          waterLevel(_mm_set1_ps(water)),
          farLimit(_mm_set1_ps(far)) {}

    // Distances of samples first .. first + 3 (sample k lies at 1 + k / 4).
    static __m128 Distances(int first) {
        return _mm_add_ps(_mm_set1_ps(1.0f + 0.25f * static_cast<float>(first)), _mm_setr_ps(0.0f, 0.25f, 0.5f, 0.75f));
    }

    [[gnu::always_inline]] MarchLanes Samples(__m128 dist) const {
        MarchLanes out;
        out.x = _mm_add_ps(camX, _mm_mul_ps(unitX, dist));
        out.y = _mm_add_ps(camY, _mm_mul_ps(unitY, dist));
        __m128 z = _mm_add_ps(camZ, _mm_mul_ps(unitZ, dist));
        out.height = GroundHeights(out.x, out.y);
        // The far samples project the water level instead of the ground.
        __m128 far = _mm_cmpgt_ps(dist, farLimit);
        __m128 level = _mm_or_ps(_mm_and_ps(far, waterLevel), _mm_andnot_ps(far, out.height));
        __m128 rows = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(level, z), screenHeight), rayLength);
        out.row = _mm_div_ps(rows, _mm_mul_ps(dist, _mm_set1_ps(ViewPlaneDistance)));
        return out;
    }

    // Bilinear ground height of four positions, as SampleHeight computes it.
    [[gnu::always_inline]] static __m128 GroundHeights(__m128 x, __m128 y) {
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128i xRaw = _mm_cvttps_epi32(x), yRaw = _mm_cvttps_epi32(y);
        __m128i xi = xRaw, yi = yRaw;
        // floor = truncation, one lower where truncation went up (negative x).
        __m128 xt = _mm_cvtepi32_ps(xi), yt = _mm_cvtepi32_ps(yi);
        __m128 xUp = _mm_cmpgt_ps(xt, x), yUp = _mm_cmpgt_ps(yt, y);
        __m128 fx = _mm_sub_ps(x, _mm_sub_ps(xt, _mm_and_ps(xUp, one)));
        __m128 fy = _mm_sub_ps(y, _mm_sub_ps(yt, _mm_and_ps(yUp, one)));
        xi = _mm_add_epi32(xi, _mm_castps_si128(xUp));
        yi = _mm_add_epi32(yi, _mm_castps_si128(yUp));
        const __m128i mask = _mm_set1_epi32(TerrainMask);
        xi = _mm_and_si128(xi, mask);
        yi = _mm_and_si128(yi, mask);
        __m128i index = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(xi, 11), xi), yi);  // x * 2049 + y

        alignas(16) int32_t cell[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(cell), index);
        alignas(16) uint32_t quad[4];
        for (int k = 0; k < 4; ++k) {
            uint16_t near, far;
            std::memcpy(&near, TerrainHeights + cell[k], 2);
            std::memcpy(&far, TerrainHeights + cell[k] + HeightStride, 2);
            quad[k] = near | static_cast<uint32_t>(far) << 16;
        }
        __m128i q = _mm_load_si128(reinterpret_cast<const __m128i*>(quad));
        const __m128i byte = _mm_set1_epi32(0xFF);
        __m128 h00 = _mm_cvtepi32_ps(_mm_and_si128(q, byte));
        __m128 h01 = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(q, 8), byte));
        __m128 h10 = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(q, 16), byte));
        __m128 h11 = _mm_cvtepi32_ps(_mm_srli_epi32(q, 24));

        __m128 gx = _mm_sub_ps(one, fx), gy = _mm_sub_ps(one, fy);
        __m128 w00 = _mm_mul_ps(gx, gy), w01 = _mm_mul_ps(gx, fy);
        __m128 w10 = _mm_mul_ps(fx, gy), w11 = _mm_mul_ps(fx, fy);
        __m128 sum = _mm_add_ps(_mm_mul_ps(w00, h00), _mm_mul_ps(w01, h01));
        sum = _mm_add_ps(sum, _mm_mul_ps(w11, h11));
        sum = _mm_add_ps(sum, _mm_mul_ps(w10, h10));
        __m128 height = _mm_mul_ps(sum, _mm_set1_ps(0.25f));

        // Positions beyond the int range (or NaN) truncate to INT_MIN; those
        // rare lanes take the general sampler, which wraps them exactly.
        const __m128i sentinel = _mm_set1_epi32(INT32_MIN);
        __m128i outside = _mm_or_si128(_mm_cmpeq_epi32(xRaw, sentinel), _mm_cmpeq_epi32(yRaw, sentinel));
        if (_mm_movemask_epi8(outside)) [[unlikely]]
            return GroundHeightsSlow(x, y);
        return height;
    }

    [[gnu::noinline]] static __m128 GroundHeightsSlow(__m128 x, __m128 y) {
        alignas(16) float xs[4], ys[4], hs[4];
        _mm_store_ps(xs, x);
        _mm_store_ps(ys, y);
        for (int k = 0; k < 4; ++k) hs[k] = SampleHeight(xs[k], ys[k]);
        return _mm_load_ps(hs);
    }
};
