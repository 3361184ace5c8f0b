// Block maxima of the height bytes.
#include "terrain/height_bounds.h"

alignas(64) uint8_t HeightBlockMax[HeightBlocks * HeightBlocks];

namespace {

uint8_t BlockMax(int blockRow, int blockCol) {
    constexpr int side = 1 << HeightBlockShift;
    uint8_t most = 0;
    for (int r = 0; r < side; ++r) {
        const TerrainCell* cells = TerrainMap + (blockRow * side + r) * TerrainSize + blockCol * side;
        for (int c = 0; c < side; ++c) most = cells[c].height > most ? cells[c].height : most;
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
