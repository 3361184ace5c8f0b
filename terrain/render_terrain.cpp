// The terrain renderer: one ray per screen column, marched in steps of 0.25,
// filling the column upward from the highest row reached so far.
//
// Only the ground height is needed at every step; colour and normal are read
// only for the samples that paint a pixel. Steps go four at a time through
// ColumnMarch. A column stops once its top row is reached: a later sample could
// only revisit that row, which already holds a smaller depth.
#include <emmintrin.h>

#include <cmath>
#include <cstring>

#include "console/screen.h"
#include "shell/config.h"
#include "terrain/bilinear.h"
#include "terrain/render_common.h"
#include "terrain/terrain.h"
#include "terrain/terrain_march.h"

namespace {

struct GroundLook {
    uint32_t colour;
    Vec4 normal;
};

// SampleColour and SampleNormal at one position, sharing the cell lookup.
GroundLook LookAt(float x, float y, bool withNormal) {
    BilinearCells b = BilinearAt(x, y);
    const TerrainCell &t00 = TerrainMap[b.c00], &t01 = TerrainMap[b.c01];
    const TerrainCell &t10 = TerrainMap[b.c10], &t11 = TerrainMap[b.c11];
    GroundLook look;
    uint32_t blue = static_cast<uint32_t>(Blend(b, t00.blue, t01.blue, t10.blue, t11.blue));
    uint32_t green = static_cast<uint32_t>(Blend(b, t00.green, t01.green, t10.green, t11.green));
    uint32_t red = static_cast<uint32_t>(Blend(b, t00.red, t01.red, t10.red, t11.red));
    look.colour = blue | green << 8 | red << 16;
    if (withNormal) {
        const Vec4 &n00 = TerrainNormals[b.c00], &n01 = TerrainNormals[b.c01];
        const Vec4 &n10 = TerrainNormals[b.c10], &n11 = TerrainNormals[b.c11];
        float nx = Blend(b, n00.x, n01.x, n10.x, n11.x);
        float ny = Blend(b, n00.y, n01.y, n10.y, n11.y);
        float nz = Blend(b, n00.z, n01.z, n10.z, n11.z);
        float k = 1.0f / (std::sqrt(nx * nx + ny * ny + nz * nz) + NormaliseGuard);
        look.normal = {nx * k, ny * k, nz * k, 0.0f};
    }
    return look;
}

uint8_t Mix(uint32_t current, uint32_t previous, float s) {
    return static_cast<uint8_t>(
        TruncateToInt(static_cast<float>(current) * s + static_cast<float>(previous) * (1.0f - s)));
}

// What a column remembers of its previous sample.
struct PreviousSample {
    float row, x, y, z;
    uint32_t colour;
    bool colourKnown;  // false: colour not read yet (the sample painted nothing)
};

struct Column {
    int column;
    int reach;  // highest row already tested by this column, -1 before any
    PreviousSample prev;
};

void PaintRows(Column& col, float dist, float x, float y, float h, float row, int top) {
    GroundLook look = LookAt(x, y, true);
    if (!col.prev.colourKnown) col.prev.colour = LookAt(col.prev.x, col.prev.y, false).colour;
    const PreviousSample& prev = col.prev;
    const uint32_t c = look.colour, p = prev.colour;
    for (int r = col.reach + 1; r <= top; ++r) {
        int i = col.column + (ScreenHeight - 1 - r) * ScreenWidth;
        if (!(dist < DepthBuffer[i])) continue;
        float s = (static_cast<float>(r) - prev.row) / (row - prev.row);
        AlbedoBuffer[i].blue = Mix(c & 0xFF, p & 0xFF, s);
        AlbedoBuffer[i].green = Mix(c >> 8 & 0xFF, p >> 8 & 0xFF, s);
        AlbedoBuffer[i].red = Mix(c >> 16 & 0xFF, p >> 16 & 0xFF, s);
        NormalBuffer[i].x = look.normal.x;
        NormalBuffer[i].y = look.normal.y;
        NormalBuffer[i].z = look.normal.z;
        PositionBuffer[i].x = x * s + prev.x * (1.0f - s);
        PositionBuffer[i].y = y * s + prev.y * (1.0f - s);
        PositionBuffer[i].z = prev.z * (1.0f - s) + h * s;
        DepthBuffer[i] = dist;
    }
    col.reach = top;
    col.prev = {row, x, y, h, c, true};
}

}  // namespace

void RenderTerrain(Vec4 cameraPosition, Vec4 viewDirection) {
    const int viewDist = Settings.view_dist;
    if (static_cast<float>(viewDist) - 1.0f < 1.0f || ScreenHeight <= 0) return;
    // Samples at 1.0, 1.25, ... up to view_dist - 1 inclusive.
    const int samples = 4 * (viewDist - 2) + 1;
    const int topRow = ScreenHeight - 1;
    const CameraBasis basis = MakeCameraBasis(viewDirection);

    for (int c = 0; c < ScreenWidth; ++c) {
        const ColumnRay ray = MakeColumnRay(basis, c, ScreenWidth);
        const ColumnMarch march(cameraPosition, ray, static_cast<float>(ScreenHeight), Settings.waterlevel,
                                FarSampleLimit(viewDist));
        Column col;
        col.column = c;
        col.reach = -1;
        col.prev = {-1.0f, cameraPosition.x - 6.0f * viewDirection.x, cameraPosition.y - 6.0f * viewDirection.y,
                    cameraPosition.z - 6.0f * viewDirection.z, 0, true};

        for (int k = 0; k < samples; k += 4) {
            const __m128 dist = ColumnMarch::Distances(k);
            const MarchLanes lanes = march.Samples(dist);
            const int lanesLeft = samples - k < 4 ? samples - k : 4;
            const int rises =
                _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(_mm_cvttps_epi32(lanes.row), _mm_set1_epi32(col.reach)))) &
                ((1 << lanesLeft) - 1);
            if (!rises) {
                // Nothing painted: remember only where the last sample was.
                alignas(16) float x[4], y[4], h[4], row[4];
                _mm_store_ps(x, lanes.x);
                _mm_store_ps(y, lanes.y);
                _mm_store_ps(h, lanes.height);
                _mm_store_ps(row, lanes.row);
                int last = lanesLeft - 1;
                col.prev = {row[last], x[last], y[last], h[last], 0, false};
                continue;
            }
            alignas(16) float d[4], x[4], y[4], h[4], row[4];
            _mm_store_ps(d, dist);
            _mm_store_ps(x, lanes.x);
            _mm_store_ps(y, lanes.y);
            _mm_store_ps(h, lanes.height);
            _mm_store_ps(row, lanes.row);
            for (int lane = 0; lane < lanesLeft; ++lane) {
                int top = TruncateToInt(row[lane]);
                if (top > topRow) top = topRow;
                if (top > col.reach)
                    PaintRows(col, d[lane], x[lane], y[lane], h[lane], row[lane], top);
                else
                    col.prev = {row[lane], x[lane], y[lane], h[lane], 0, false};
            }
            if (col.reach == topRow) break;
        }
    }
}
