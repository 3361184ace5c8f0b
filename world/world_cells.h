// Terrain cells under world positions, for the simulation's paint and crater
// work: coordinates truncate toward zero and wrap to 0..2047, and values beyond
// the int range (or NaN) land on a cell instead of being undefined.
#pragma once
#include "draw/truncate.h"
#include "terrain/terrain.h"

inline int CellIndex(float coordinate) { return TruncateToInt(coordinate) & TerrainMask; }

inline TerrainCell& CellUnder(float x, float y) { return TerrainMap[CellIndex(x) * TerrainSize + CellIndex(y)]; }
