// The colour of the land, from each cell's height and slope.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/canvas.h"

namespace world {

Canvas MakeLandColours(const std::vector<uint8_t>& heights);

}  // namespace world
