// The shape of the land: height bytes of the 2048 x 2048 map, row-major.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace world {

std::vector<uint8_t> MakeHeights();

struct LandscapeStats {
    float underWaterPercent;
    float steepPercent;  // cells whose slope is over 2 height bytes per cell
    float cliffPercent;  // over 4 (steeper than 45 degrees on screen)
    int highest;
    int startHeight;
};
LandscapeStats MeasureHeights(const std::vector<uint8_t>& heights);

// Height byte of map cell (row, column), both wrapped.
inline int HeightAt(const std::vector<uint8_t>& heights, int row, int column) {
    return heights[size_t(row & 2047) * 2048 + size_t(column & 2047)];
}

// True when the player, standing at (row, column) with the eye 3.5 units
// (14 height bytes) above the ground, sees open land ahead toward increasing
// columns: no ground within `reach` cells rises above a gentle line from the eye.
bool HasOpenView(const std::vector<uint8_t>& heights, int row, int column, int reach);

}  // namespace world
