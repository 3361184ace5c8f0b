// The colour key: the game treats every pixel that equals a picture's
// bottom-left pixel as transparent.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/canvas.h"

namespace world {

constexpr Rgb KeyColour = {255, 0, 255};

// A sprite: every pixel whose mask is 0 becomes the key colour, and opaque
// pixels that happen to equal it are nudged by one step of red, so no hole
// appears inside the sprite. The bottom-left pixel must be transparent.
void ApplyKey(Canvas& picture, const std::vector<uint8_t>& opaque);

// A picture drawn whole (sky, menus): its bottom-left pixel is made a colour
// that occurs nowhere else, one step away from what it was, so that only
// that single pixel is transparent.
void MakeKeyUnique(Canvas& picture);

}  // namespace world
