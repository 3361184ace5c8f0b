// Draws a creature model into a sprite picture: orthographic rays marched
// through the distance field, a fixed light, darkened rims and outlines so the
// figure reads at 20-40 cells tall against terrain and fog.
#pragma once
#include "tools/canvas.h"
#include "tools/creatures/sdf.h"

namespace creatures {

// The game treats the bottom-left pixel's colour as transparent; every
// sprite uses this one and never paints an opaque pixel with it.
constexpr Rgb SpriteKey{255, 0, 255};

struct View {
    int width = 64;
    int height = 64;
    double pixelsPerUnit = 64.0 / 3.0;
    double originX = 32;   // picture position of the model's ground centre
    double originY = 61;
    double turn = 0;       // model turned this far to its own right from facing us
    double tilt = 0.17;    // the camera looks down a little
    Vec3 light{-0.5, 0.75, 0.6};  // towards the light, in camera axes (x right, y up, z towards us)
};

Canvas Render(const Model& model, const View& view);

// Row of the lowest opaque pixel, or -1 for an empty picture.
int LowestOpaqueRow(const Canvas& picture);
// Horizontal centre of the opaque pixels (picture width / 2 when empty).
int OpaqueCentreX(const Canvas& picture);

}  // namespace creatures
