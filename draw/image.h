// Pictures and the asset table.
//
// Every picture is a 24-bit uncompressed bottom-up BMP under data/, loaded
// whole at start-up by LoadAssets and never freed. Drawing code addresses the
// pixels in place: picture row y (0 = top) starts at
// pixels + (height - 1 - y) * stride; a pixel is 3 bytes blue, green, red.
// The first stored pixel (bottom-left as seen) is the picture's colour key.
#pragma once
#include <cstdint>
#include "shell/config.h"

struct Image {
    int32_t width;
    int32_t height;
    int32_t stride;  // ((3 * width + 3) / 4) * 4
    uint8_t* file;   // the whole file as read
    uint8_t* pixels; // file + pixel-data offset
};

extern Image* MonsterFrames[SpriteSets][AnimationsPerSet][MaxFramesPerAnimation];
extern int MonsterFrameCount[SpriteSets][AnimationsPerSet];
extern Image* BombImage;
extern Image* BodyImage;
extern Image* TitleImages[2];
extern Image* GameOverImage;
extern Image* VictoryImage;
extern Image* TerrainColourImage;
extern Image* TerrainHeightImage;
extern Image* SkyImage;
extern Image* ExplosionFrames[11];
extern Image* TreeImages[2];
extern Image* LeavesImages[2];
extern Image* TuyaImage;
extern Image* MushroomImage;

// Reads a picture file whole. A file that is missing, truncated or not a 24-bit
// uncompressed bottom-up BMP stops the game with a message naming it.
Image* LoadBmp(const char* path);
// Bounded printf into a 100-character buffer.
void FormatShort(char* buffer, const char* format, ...);
// Fills every slot of the asset table, in the fixed order; needs Settings.
void LoadAssets();
