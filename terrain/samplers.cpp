// Bilinear reads of the ground: height, colour and normal at any position.
#include <cmath>

#include "terrain/bilinear.h"
#include "terrain/terrain.h"

// Height in world units: the blend of the four cells' height bytes, times 0.25.
// ColumnMarch::GroundHeights repeats these float operations in the same order to stay
// bit-identical, so a change here must be made there too.
float SampleHeight(float x, float y) {
    BilinearCells b = BilinearAt(x, y);
    return Blend(b, TerrainMap[b.c00].height, TerrainMap[b.c01].height, TerrainMap[b.c10].height,
                 TerrainMap[b.c11].height) *
           0.25f;
}

uint32_t SampleColour(float x, float y) {
    BilinearCells b = BilinearAt(x, y);
    const TerrainCell &t00 = TerrainMap[b.c00], &t01 = TerrainMap[b.c01];
    const TerrainCell &t10 = TerrainMap[b.c10], &t11 = TerrainMap[b.c11];
    // Every weighted sum lies within 0..255, so truncation needs no limit.
    uint32_t blue = static_cast<uint32_t>(Blend(b, t00.blue, t01.blue, t10.blue, t11.blue));
    uint32_t green = static_cast<uint32_t>(Blend(b, t00.green, t01.green, t10.green, t11.green));
    uint32_t red = static_cast<uint32_t>(Blend(b, t00.red, t01.red, t10.red, t11.red));
    // Blue takes bits 0-7, green 8-15 and red 16-23; the top byte stays zero.
    return blue | green << 8 | red << 16;
}

Vec4 SampleNormal(float x, float y) {
    BilinearCells b = BilinearAt(x, y);
    const Vec4 &n00 = TerrainNormals[b.c00], &n01 = TerrainNormals[b.c01];
    const Vec4 &n10 = TerrainNormals[b.c10], &n11 = TerrainNormals[b.c11];
    float nx = Blend(b, n00.x, n01.x, n10.x, n11.x);
    float ny = Blend(b, n00.y, n01.y, n10.y, n11.y);
    float nz = Blend(b, n00.z, n01.z, n10.z, n11.z);
    // A blend of unit normals can be shorter than one, so it is rescaled; NormalAt in the renderer
    // does the same.
    float k = 1.0f / (std::sqrt(nx * nx + ny * ny + nz * nz) + NormaliseGuard);
    return {nx * k, ny * k, nz * k, 0.0f};
}
