// The objects step: bomb, body, trees, leaf crowns, shrub and mushroom.
#include "tools/canvas.h"
#include "tools/world/props.h"
#include "tools/world/world.h"

// Builds each object picture once, writes each as a bitmap into the data directory, then writes
// one preview sheet of all eight.
void GenerateObjects(const GeneratorContext& context) {
    using namespace world;
    const Canvas bomb = MakeBomb(), body = MakeBody(), mushroom = MakeMushroom(), tuya = MakeTuya();
    const Canvas tree1 = MakeTree(0), tree2 = MakeTree(1), leaves1 = MakeLeaves(0), leaves2 = MakeLeaves(1);
    const std::string& d = context.dataDir;
    WriteBmp(d + "/bomb.bmp", bomb);
    WriteBmp(d + "/body.bmp", body);
    WriteBmp(d + "/mushroom.bmp", mushroom);
    WriteBmp(d + "/tuya.bmp", tuya);
    WriteBmp(d + "/tree1.bmp", tree1);
    WriteBmp(d + "/tree2.bmp", tree2);
    WriteBmp(d + "/leaves1.bmp", leaves1);
    WriteBmp(d + "/leaves2.bmp", leaves2);
    // The sheet takes the addresses of the locals above, so they live until it is written. The
    // order puts each tree directly before its crown.
    WritePng(context.previewDir + "/world/objects.png",
             ContactSheet({&bomb, &body, &mushroom, &tuya, &tree1, &leaves1, &tree2, &leaves2}, 4, 3));
}
