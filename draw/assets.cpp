// The asset table: every picture of the game, loaded once in a fixed order.
#include <algorithm>

#include "draw/image.h"
#include "shell/fatal.h"

// Slots are indexed by set, animation and frame. Only the first MonsterFrameCount[set][animation]
// frames of each animation are filled; the rest stay null.
Image* MonsterFrames[SpriteSets][AnimationsPerSet][MaxFramesPerAnimation];
int MonsterFrameCount[SpriteSets][AnimationsPerSet];
Image* BombImage;
Image* BodyImage;
Image* TitleImages[2];
Image* GameOverImage;
Image* VictoryImage;
Image* TerrainColourImage;
Image* TerrainHeightImage;
Image* SkyImage;
Image* ExplosionFrames[11];
Image* TreeImages[2];
Image* LeavesImages[2];
Image* TuyaImage;
Image* MushroomImage;

namespace {

constexpr int TerrainPictureSize = 2048;

// The terrain maps are built straight from these two pictures, cell for pixel.
Image* LoadTerrainPicture(const char* path) {
    Image* image = LoadBmp(path);
    // The terrain maps are read cell for pixel from these pictures, so any other size is fatal.
    // LoadBmp has already stopped on a file that is not a valid BMP.
    if (image->width != TerrainPictureSize || image->height != TerrainPictureSize)
        FatalError("Picture %s is %d x %d; the landscape pictures must be %d x %d", path, int(image->width),
                   int(image->height), TerrainPictureSize, TerrainPictureSize);
    return image;
}

}  // namespace

// Loads run one after another, and any failure stops the game inside LoadBmp. Settings must
// already hold the frame counts.
void LoadAssets() {
    char name[100];
    for (int set = 0; set < SpriteSets; ++set) {
        for (int animation = 0; animation < AnimationsPerSet; ++animation) {
            // A count outside 0..32 never reaches the slots: readers see the
            // number of frames actually loaded.
            const int count = std::clamp(Settings.L_Monster_Animation_Frames[set * AnimationsPerSet + animation], 0,
                                         MaxFramesPerAnimation);
            MonsterFrameCount[set][animation] = count;
            for (int frame = 0; frame < count; ++frame) {
                // File names count from 1. For example, set 0, animation 2, frame 0 loads
                // data/mon_1/monster_3_1.bmp.
                FormatShort(name, "data/mon_%d/monster_%d_%d.bmp", set + 1, animation + 1, frame + 1);
                MonsterFrames[set][animation][frame] = LoadBmp(name);
            }
        }
    }
    BombImage = LoadBmp("data/bomb.bmp");
    BodyImage = LoadBmp("data/body.bmp");
    TitleImages[0] = LoadBmp("data/menu/title1.bmp");
    TitleImages[1] = LoadBmp("data/menu/title2.bmp");
    GameOverImage = LoadBmp("data/menu/gameover.bmp");
    VictoryImage = LoadBmp("data/menu/victory.bmp");
    TerrainColourImage = LoadTerrainPicture("data/lcm.bmp");
    TerrainHeightImage = LoadTerrainPicture("data/lhm.bmp");
    SkyImage = LoadBmp("data/background.bmp");
    // Files 1.bmp to 11.bmp fill slots 0 to 10, so data/boom/11.bmp lands in ExplosionFrames[10].
    for (int n = 1; n <= 11; ++n) {
        FormatShort(name, "data/boom/%d.bmp", n);
        ExplosionFrames[n - 1] = LoadBmp(name);
    }
    // Each pass loads one tree and its matching leaves picture.
    for (int n = 1; n <= 2; ++n) {
        FormatShort(name, "data/tree%d.bmp", n);
        TreeImages[n - 1] = LoadBmp(name);
        FormatShort(name, "data/leaves%d.bmp", n);
        LeavesImages[n - 1] = LoadBmp(name);
    }
    TuyaImage = LoadBmp("data/tuya.bmp");
    MushroomImage = LoadBmp("data/mushroom.bmp");
}
