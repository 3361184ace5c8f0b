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
#include "tools/world/props.h"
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
    // A few trees, shrubs and mushrooms near the start, placed the way the
    // game places them, to judge the pictures in the land.
    const Canvas trees[2] = {MakeTree(0), MakeTree(1)}, leaves[2] = {MakeLeaves(0), MakeLeaves(1)};
    const Canvas tuya = MakeTuya(), mushroom = MakeMushroom();
    for (int i = 0; i < 60; ++i) {
        const float x = float(StartRow - 40 + int(Hash(i, 0, 77) % 80u));
        const float y = float(StartColumn + 6 + int(Hash(i, 1, 77) % 60u));
        const float z = float(HeightAt(heights, int(x), int(y))) * 0.25f - 0.1f;
        if (z < 12.0f) continue;
        const int kind = int(Hash(i, 2, 77) % 4u);
        if (kind == 2) {
            scene.billboards.push_back({&tuya, x, y, z, 3.0f});
        } else if (kind == 3) {
            scene.billboards.push_back({&mushroom, x, y, z, 0.3f});
        } else {
            scene.billboards.push_back({&trees[kind], x, y, z, 3.0f});
            for (int k = 0; k < 9; ++k)
                scene.billboards.push_back({&leaves[kind], x + float(int(Hash(i, 10 + k, 78) % 3u)) - 1.0f,
                                            y + float(int(Hash(i, 10 + k, 79) % 3u)) - 1.0f,
                                            z + 2.0f + float(int(Hash(i, 10 + k, 80) % 3u)), 3.0f});
        }
    }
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
