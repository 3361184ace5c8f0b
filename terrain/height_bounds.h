// The highest height byte of every 4 x 4 block of cells, for the renderer to
// tell quickly that a stretch of a ray cannot rise above what its column has
// already reached. Block (R, C) covers map rows 4R .. 4R + 3 and columns
// 4C .. 4C + 3. It follows TerrainHeights (terrain_heights.h): BuildTerrain
// fills it, ComputeCellNormal keeps it up to date through RefreshCellHeight.
#pragma once
#include <cstdint>

#include "terrain/terrain.h"

constexpr int HeightBlockShift = 2;
constexpr int HeightBlocks = TerrainSize >> HeightBlockShift;
constexpr int HeightBlockMask = HeightBlocks - 1;

extern uint8_t HeightBlockMax[HeightBlocks * HeightBlocks];

// Recomputes every block from TerrainHeights.
void RebuildHeightBounds();
// Recomputes the block holding one cell (indices wrapped) from TerrainHeights.
void RefreshHeightBound(int row, int col);

// Highest height byte over map rows firstRow .. lastRow and columns firstCol ..
// lastCol (inclusive, any integers, wrapped; first <= last). Callers keep the
// stretch short: every block it touches is read.
inline int MaxHeightByte(int firstRow, int lastRow, int firstCol, int lastCol) {
    const int r0 = firstRow >> HeightBlockShift, r1 = lastRow >> HeightBlockShift;
    const int c0 = firstCol >> HeightBlockShift, c1 = lastCol >> HeightBlockShift;
    int most = 0;
    for (int r = r0; r <= r1; ++r) {
        const uint8_t* blocks = HeightBlockMax + (r & HeightBlockMask) * HeightBlocks;
        for (int c = c0; c <= c1; ++c) most = blocks[c & HeightBlockMask] > most ? blocks[c & HeightBlockMask] : most;
    }
    return most;
}
