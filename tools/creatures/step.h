// Generator steps for the monster and hand pictures, and the pieces the
// data tests look at.
#pragma once
#include <string>
#include <vector>

#include "tools/canvas.h"
#include "tools/generator.h"

namespace creatures {

// File of one picture, relative to the data folder: mon_S/monster_A_F.bmp
// with set, animation and frame counted from 1.
std::string SpritePath(int set, int animation, int frame);

// Every frame of one monster animation; set 0-7, animation 0-9.
std::vector<Canvas> MonsterAnimation(int set, int animation);
// One of them, frame counted from 0.
Canvas MonsterPicture(int set, int animation, int frame);
// One picture of the hands; animation 0-9, frame from 0.
Canvas HandsPicture(int animation, int frame);

// Replaces the colour key by a backdrop so a sprite can be judged by eye.
Canvas OnBackdrop(const Canvas& sprite, Rgb backdrop);

}  // namespace creatures

void GenerateMonsterPictures(const GeneratorContext& context);
void GenerateHandPictures(const GeneratorContext& context);
