// A small stand-in for the game's renderer, used only for preview pictures:
// it draws the landscape, sky and billboards the way the game lights, tints
// and fogs them, so the art can be judged as it will be seen.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/canvas.h"

namespace world {

struct PreviewBillboard {
    const Canvas* picture;
    float x, y, z;  // foot of the picture in world units
    float size;     // picture height in units of 3 height units (the game's size factor)
};

struct PreviewScene {
    const std::vector<uint8_t>* heights;
    const Canvas* colours;
    const Canvas* sky;  // may be null
    std::vector<PreviewBillboard> billboards;
};

// View from (row, column) with the eye 3.5 above the ground, looking along
// `heading` (0 looks toward increasing columns), at width x height cells.
Canvas RenderPreview(const PreviewScene& scene, float row, float column, float heading, int width, int height);

}  // namespace world
