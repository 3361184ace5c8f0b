// The terrain renderer: one ray per screen column, marched in steps of 0.25,
// filling the column upward from the highest row reached so far.
//
// A column is marched in chunks: first the ground height and projected row of
// every sample of the chunk, four at a time and without a branch (ColumnMarch),
// then a scan for the few samples that rise above the highest row tested so
// far. Only those read colour and normal and paint. A column stops once its top
// row is reached: a later sample could only revisit that row, which already
// holds a smaller depth. For the same reason a sample never retests the row the
// column has already reached.
//
// Most of a column's samples cannot paint: they stay below the rows reached
// before them. A chunk whose samples provably all do so (RayStretch, from the
// highest ground under that stretch of the ray) is not marched at all; after a
// run of such chunks only the sample before the next marched chunk is
// computed, since a painter there needs its previous sample.
#include <emmintrin.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "console/screen.h"
#include "shell/config.h"
#include "terrain/bilinear.h"
#include "terrain/height_bounds.h"
#include "terrain/render_common.h"
#include "terrain/terrain.h"
#include "terrain/terrain_march.h"

namespace {

constexpr int ChunkSamples = 16;

__m128 CellChannels(const TerrainCell& cell) {
    uint32_t bytes;
    std::memcpy(&bytes, &cell, 4);
    const __m128i zero = _mm_setzero_si128();
    __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero), zero);
    return _mm_cvtepi32_ps(wide);
}

// The weighted sum of four cells' values, lane by lane, in Blend's order.
__m128 BlendLanes(const BilinearCells& b, __m128 v00, __m128 v01, __m128 v10, __m128 v11) {
    __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(b.w00), v00), _mm_mul_ps(_mm_set1_ps(b.w01), v01));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(b.w11), v11));
    return _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(b.w10), v10));
}

// SampleColour's blue, green, red as three ints (lanes 0-2).
__m128i ColourAt(const BilinearCells& b) {
    return _mm_cvttps_epi32(BlendLanes(b, CellChannels(TerrainMap[b.c00]), CellChannels(TerrainMap[b.c01]),
                                       CellChannels(TerrainMap[b.c10]), CellChannels(TerrainMap[b.c11])));
}

// SampleNormal (lanes x, y, z; lane 3 carries no meaning).
__m128 NormalAt(const BilinearCells& b) {
    __m128 n = BlendLanes(b, _mm_load_ps(&TerrainNormals[b.c00].x), _mm_load_ps(&TerrainNormals[b.c01].x),
                          _mm_load_ps(&TerrainNormals[b.c10].x), _mm_load_ps(&TerrainNormals[b.c11].x));
    alignas(16) float v[4];
    _mm_store_ps(v, n);
    float k = 1.0f / (std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) + NormaliseGuard);
    return _mm_mul_ps(n, _mm_set1_ps(k));
}

// Floor of a value well inside the int range.
int FloorToInt(float v) {
    int t = static_cast<int>(v);
    return t - (static_cast<float>(t) > v);
}

// Bounds the projected rows of a stretch of one column's ray (ground samples
// only, not the far ones). The march computes positions with float operations
// that are each monotonic in dist, so the samples of a stretch read only cells
// inside the box spanned by its first and last positions (plus the one cell
// further that a bilinear read takes). Under ground of at most height g, a
// sample at dist d projects to (g - eye z) k / d - unit z k with k = rows per
// unit, k = ScreenHeight x ray length / 3, give or take the rounding of the
// march's float operations, which is allowed for generously.
struct RayStretch {
    Vec4 camera;
    ColumnRay ray;
    double rowsPerUnit;

    RayStretch(Vec4 eye, const ColumnRay& r, int screenHeight)
        : camera(eye), ray(r), rowsPerUnit(double(screenHeight) * double(r.length) / double(ViewPlaneDistance)) {}

    // At least the projected row of every sample from dist d0 to d1.
    double RowBound(float d0, float d1) const {
        const Vec3& u = ray.unit;
        const float x0 = camera.x + u.x * d0, x1 = camera.x + u.x * d1;
        const float y0 = camera.y + u.y * d0, y1 = camera.y + u.y * d1;
        // Far out (or NaN) the march reads the map another way: no bound.
        const float limit = 1.0e6f;
        if (!(std::fabs(x0) < limit && std::fabs(x1) < limit && std::fabs(y0) < limit && std::fabs(y1) < limit))
            return INFINITY;
        const int most = MaxHeightByte(FloorToInt(x0 < x1 ? x0 : x1), FloorToInt(x0 < x1 ? x1 : x0) + 1,
                                       FloorToInt(y0 < y1 ? y0 : y1), FloorToInt(y0 < y1 ? y1 : y0) + 1);
        // Bilinear weights may sum to a hair over one.
        const double rise = (most + 0.01) * 0.25 - double(camera.z);
        // Ground above the eye shows highest at the nearest sample, below it at the farthest.
        const double bound = rise * rowsPerUnit / (rise >= 0.0 ? d0 : d1) - double(u.z) * rowsPerUnit;
        // The march's rounding, far more than it can be.
        const double rounding =
            (64.0 + std::fabs(double(camera.z)) + 2.0 * std::fabs(double(u.z)) * d1) * rowsPerUnit / d0 * 0x1p-20;
        return bound + rounding;
    }
};

// One chunk of a column's samples: positions, ground heights, projected rows.
struct ColumnSamples {
    alignas(16) float x[ChunkSamples + 1];  // element 0: the sample before the chunk
    alignas(16) float y[ChunkSamples + 1];
    alignas(16) float height[ChunkSamples + 1];
    alignas(16) float row[ChunkSamples + 1];
    alignas(16) int top[ChunkSamples];  // row truncated toward zero
};

// A sample that paints, with everything painting needs. Painters are picked
// while their column is marched, their cells are prefetched then, and they
// paint after the next column has been marched, so that the cache misses of
// the colour and normal reads are over by the time they are used.
struct Painter {
    float x, y, height, row, dist;
    float prevX, prevY, prevHeight, prevRow;
    int top;
    bool previousKnown;  // the previous sample painted too: its colour is the last painter's
    BilinearCells here, previous;
};

struct ColumnPainters {
    int column = 0;
    int count = 0;
    std::vector<Painter> list;  // grows with the screen height only
};

void Prefetch(const void* address) { _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0); }

void PrefetchCells(const BilinearCells& b, bool withNormals) {
    Prefetch(&TerrainMap[b.c00]);
    Prefetch(&TerrainMap[b.c10]);
    if (!withNormals) return;
    Prefetch(&TerrainNormals[b.c00]);
    Prefetch(&TerrainNormals[b.c01]);
    Prefetch(&TerrainNormals[b.c10]);
    Prefetch(&TerrainNormals[b.c11]);
}

// Computes sample k exactly as the march does, into element 0: the sample
// before a chunk that follows skipped ones.
void KeepSample(const ColumnMarch& march, int k, ColumnSamples& s) {
    const MarchLanes lanes = march.Samples(ColumnMarch::Distances(k));
    s.x[0] = _mm_cvtss_f32(lanes.x);
    s.y[0] = _mm_cvtss_f32(lanes.y);
    s.height[0] = _mm_cvtss_f32(lanes.height);
    s.row[0] = _mm_cvtss_f32(lanes.row);
}

// Marches one column and picks the samples that rise above every row reached
// before them; stops where the top row is reached.
void MarchColumn(int c, const CameraBasis& basis, Vec4 camera, Vec4 viewDirection, int samples, ColumnPainters& out) {
    const int topRow = ScreenHeight - 1;
    const ColumnRay ray = MakeColumnRay(basis, c, ScreenWidth);
    const float farLimit = FarSampleLimit(Settings.view_dist);
    const ColumnMarch march(camera, ray, static_cast<float>(ScreenHeight), Settings.waterlevel, farLimit);
    const RayStretch stretch(camera, ray, ScreenHeight);
    ColumnSamples s;
    // Before the first sample: a point behind the eye, black, below the screen.
    s.x[0] = camera.x - 6.0f * viewDirection.x;
    s.y[0] = camera.y - 6.0f * viewDirection.y;
    s.height[0] = camera.z - 6.0f * viewDirection.z;
    s.row[0] = -1.0f;
    int reach = -1;
    bool previousPainted = true;
    bool skippedBefore = false;  // element 0 is not yet the sample before the chunk
    out.column = c;
    out.count = 0;

    for (int first = 0; first < samples; first += ChunkSamples) {
        const int count = samples - first < ChunkSamples ? samples - first : ChunkSamples;
        const float firstDist = 1.0f + 0.25f * static_cast<float>(first);
        const float lastDist = 1.0f + 0.25f * static_cast<float>(first + count - 1);
        // A sample paints only if its row truncates above reach: proj >= reach + 1,
        // or proj > -1 while nothing is painted.
        if (!(lastDist > farLimit) && stretch.RowBound(firstDist, lastDist) < (reach >= 0 ? reach + 1 : -1)) {
            skippedBefore = true;
            previousPainted = false;
            continue;
        }
        if (skippedBefore) {
            KeepSample(march, first - 1, s);
            skippedBefore = false;
        }
        __m128i highest = _mm_set1_epi32(INT32_MIN);
        for (int k = 0; k < count; k += 4) {
            const MarchLanes lanes = march.Samples(ColumnMarch::Distances(first + k));
            _mm_storeu_ps(s.x + 1 + k, lanes.x);
            _mm_storeu_ps(s.y + 1 + k, lanes.y);
            _mm_storeu_ps(s.height + 1 + k, lanes.height);
            _mm_storeu_ps(s.row + 1 + k, lanes.row);
            __m128i top = _mm_cvttps_epi32(lanes.row);
            _mm_store_si128(reinterpret_cast<__m128i*>(s.top + k), top);
            __m128i higher = _mm_cmpgt_epi32(top, highest);
            highest = _mm_or_si128(_mm_and_si128(higher, top), _mm_andnot_si128(higher, highest));
        }
        // Lanes past the last sample of the column are not samples.
        for (int k = count; k < ((count + 3) & ~3); ++k) s.top[k] = INT32_MIN;
        alignas(16) int most[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(most), highest);
        int chunkTop = most[0];
        for (int lane = 1; lane < 4; ++lane) chunkTop = most[lane] > chunkTop ? most[lane] : chunkTop;

        if (chunkTop > reach) {
            for (int block = 0; block < count; block += 4) {
                __m128i tops = _mm_load_si128(reinterpret_cast<const __m128i*>(s.top + block));
                if (!_mm_movemask_epi8(_mm_cmpgt_epi32(tops, _mm_set1_epi32(reach)))) {
                    previousPainted = false;
                    continue;
                }
                for (int k = block; k < block + 4; ++k) {
                    if (s.top[k] <= reach) {
                        previousPainted = false;
                        continue;
                    }
                    reach = s.top[k] < topRow ? s.top[k] : topRow;
                    Painter& p = out.list[out.count++];
                    p.x = s.x[k + 1];
                    p.y = s.y[k + 1];
                    p.height = s.height[k + 1];
                    p.row = s.row[k + 1];
                    p.dist = 1.0f + 0.25f * static_cast<float>(first + k);
                    p.prevX = s.x[k];
                    p.prevY = s.y[k];
                    p.prevHeight = s.height[k];
                    p.prevRow = s.row[k];
                    p.top = reach;
                    p.previousKnown = previousPainted;
                    p.here = BilinearAt(p.x, p.y);
                    PrefetchCells(p.here, true);
                    if (!previousPainted) {
                        p.previous = BilinearAt(p.prevX, p.prevY);
                        PrefetchCells(p.previous, false);
                    }
                    previousPainted = true;
                    if (reach == topRow) return;
                }
            }
        } else {
            previousPainted = false;
        }
        s.x[0] = s.x[count];
        s.y[0] = s.y[count];
        s.height[0] = s.height[count];
        s.row[0] = s.row[count];
    }
}

void PaintColumn(const ColumnPainters& painters) {
    const int column = painters.column;
    int reach = -1;
    __m128i lastColour = _mm_setzero_si128();  // the start of every column is black
    for (int n = 0; n < painters.count; ++n) {
        const Painter& p = painters.list[n];
        alignas(16) int colour[4], previous[4];
        __m128i current = ColourAt(p.here);
        _mm_store_si128(reinterpret_cast<__m128i*>(colour), current);
        _mm_store_si128(reinterpret_cast<__m128i*>(previous), p.previousKnown ? lastColour : ColourAt(p.previous));
        lastColour = current;
        alignas(16) float normal[4];
        _mm_store_ps(normal, NormalAt(p.here));

        for (int r = reach + 1; r <= p.top; ++r) {
            int i = column + (ScreenHeight - 1 - r) * ScreenWidth;
            if (!(p.dist < DepthBuffer[i])) continue;
            float t = (static_cast<float>(r) - p.prevRow) / (p.row - p.prevRow);
            float u = 1.0f - t;
            AlbedoBuffer[i].blue = static_cast<uint8_t>(
                TruncateToInt(static_cast<float>(colour[0]) * t + static_cast<float>(previous[0]) * u));
            AlbedoBuffer[i].green = static_cast<uint8_t>(
                TruncateToInt(static_cast<float>(colour[1]) * t + static_cast<float>(previous[1]) * u));
            AlbedoBuffer[i].red = static_cast<uint8_t>(
                TruncateToInt(static_cast<float>(colour[2]) * t + static_cast<float>(previous[2]) * u));
            NormalBuffer[i].x = normal[0];
            NormalBuffer[i].y = normal[1];
            NormalBuffer[i].z = normal[2];
            PositionBuffer[i].x = p.x * t + p.prevX * u;
            PositionBuffer[i].y = p.y * t + p.prevY * u;
            PositionBuffer[i].z = p.prevHeight * u + p.height * t;
            DepthBuffer[i] = p.dist;
        }
        reach = p.top;
    }
}

}  // namespace

void RenderTerrain(Vec4 cameraPosition, Vec4 viewDirection) {
    const int viewDist = Settings.view_dist;
    if (static_cast<float>(viewDist) - 1.0f < 1.0f || ScreenHeight <= 0 || ScreenWidth <= 0) return;
    // Samples at 1.0, 1.25, ... up to view_dist - 1 inclusive.
    const int samples = 4 * (viewDist - 2) + 1;
    const CameraBasis basis = MakeCameraBasis(viewDirection);
    // Each painter raises its column by at least one row, so a column has at
    // most ScreenHeight of them.
    static ColumnPainters painters[2];
    for (ColumnPainters& p : painters)
        if (static_cast<int>(p.list.size()) < ScreenHeight) p.list.resize(ScreenHeight);
    // Column c is marched while column c - 1 waits to be painted.
    for (int c = 0; c < ScreenWidth; ++c) {
        MarchColumn(c, basis, cameraPosition, viewDirection, samples, painters[c & 1]);
        if (c > 0) PaintColumn(painters[(c - 1) & 1]);
    }
    PaintColumn(painters[(ScreenWidth - 1) & 1]);
}
