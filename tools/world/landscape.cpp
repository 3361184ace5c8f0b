// The landscape: a height picture and a colour picture of 2048 x 2048 cells
// that tile in both directions. Picture row = map row = world x, picture
// column = world y; the player starts at (1024, 1024) looking toward +y.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/canvas.h"
#include "tools/world/landscape_colour.h"
#include "tools/world/landscape_shape.h"
#include "tools/world/noise.h"
#include "tools/world/preview_render.h"
#include "tools/world/sky.h"
#include "tools/world/world.h"

using namespace world;

void GenerateLandscape(const GeneratorContext& context) {
    std::vector<uint8_t> heights = MakeHeights();
    const LandscapeStats stats = MeasureHeights(heights);
    Canvas colour = MakeLandColours(heights);

    Canvas heightPicture(MapSize, MapSize);
    for (size_t i = 0; i < heights.size(); ++i) heightPicture.pixels[i] = {heights[i], heights[i], heights[i]};
    WriteBmp(context.dataDir + "/lhm.bmp", heightPicture);
    WriteBmp(context.dataDir + "/lcm.bmp", colour);

    // Previews: the two maps at a quarter size and the view from the start.
    Canvas smallHeights(512, 512), smallColour(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            smallHeights.at(x, y) = heightPicture.at(x * 4, y * 4);
            smallColour.at(x, y) = colour.at(x * 4, y * 4);
        }
    WritePng(context.previewDir + "/world/landscape_maps.png",
             ContactSheet({&smallHeights, &smallColour}, 2, 1));
    const Canvas sky = MakeSky();
    PreviewScene scene{&heights, &colour, &sky, {}};
    const Canvas ahead = RenderPreview(scene, StartRow, StartColumn, 0.0f, 240, 130);
    const Canvas left = RenderPreview(scene, StartRow, StartColumn, 0.5f * Pi, 240, 130);
    const Canvas behind = RenderPreview(scene, StartRow, StartColumn, Pi, 240, 130);
    const Canvas small = RenderPreview(scene, StartRow, StartColumn, 0.0f, 80, 25);
    WritePng(context.previewDir + "/world/landscape_start_views.png",
             ContactSheet({&ahead, &left, &behind, &small}, 2, 2));
    std::printf("landscape: %.1f%% under water, slope over 2 bytes/cell %.1f%%, over 4 %.2f%%, highest %d, start %d\n",
                stats.underWaterPercent, stats.steepPercent, stats.cliffPercent, stats.highest,
                stats.startHeight);
}
