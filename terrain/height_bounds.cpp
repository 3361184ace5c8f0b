// Block maxima of the height bytes, taken from the renderer's own copy of
// them, so that they bound exactly what the renderer reads.
#include "terrain/height_bounds.h"

#include "terrain/terrain_heights.h"

alignas(64) uint8_t HeightBlockMax[HeightBlocks * HeightBlocks];

namespace {

uint8_t BlockMax(int blockRow, int blockCol) {
    constexpr int side = 1 << HeightBlockShift;
    uint8_t most = 0;
    for (int r = 0; r < side; ++r) {
        const uint8_t* heights = TerrainHeights + (blockRow * side + r) * HeightStride + blockCol * side;
        for (int c = 0; c < side; ++c) most = heights[c] > most ? heights[c] : most;
    }
    return most;
}

}  // namespace

void RebuildHeightBounds() {
    for (int r = 0; r < HeightBlocks; ++r)
        for (int c = 0; c < HeightBlocks; ++c) HeightBlockMax[r * HeightBlocks + c] = BlockMax(r, c);
}

void RefreshHeightBound(int row, int col) {
    const int r = (row & TerrainMask) >> HeightBlockShift, c = (col & TerrainMask) >> HeightBlockShift;
    HeightBlockMax[r * HeightBlocks + c] = BlockMax(r, c);
}
