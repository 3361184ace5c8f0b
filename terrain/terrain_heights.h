// The renderer's own copy of the height bytes, padded so that the four cells
// of a bilinear sample are two 16-bit loads: row 2048 repeats row 0 and column
// 2048 repeats column 0. BuildTerrain fills it; ComputeCellNormal refreshes the
// cell it works on and the four neighbours it reads, so a height byte changed in
// TerrainMap reaches the renderer once ComputeCellNormal has run for that cell
// or for one of its neighbours (explosions always do).
#pragma once
#include <cstdint>
#include "terrain/terrain.h"

constexpr int HeightStride = TerrainSize + 1;

extern uint8_t TerrainHeights[HeightStride * HeightStride];

// Copies the height byte of one cell (indices wrapped) into TerrainHeights and,
// if it changed, refreshes the highest height of its block (height_bounds.h).
void RefreshCellHeight(int row, int col);
// Copies every height byte of TerrainMap into TerrainHeights; rebuilds the
// block maxima.
void RefreshAllHeights();
