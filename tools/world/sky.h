// The sky panorama: one full turn, seamless where its ends meet; the
// horizon is the picture's middle row.
#pragma once
#include "tools/canvas.h"

namespace world {

constexpr int SkyWidth = 1536;
constexpr int SkyHeight = 192;

Canvas MakeSky();

}  // namespace world
