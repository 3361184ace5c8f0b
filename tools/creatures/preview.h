// Review pictures for the creature art: contact sheets at full size and a
// strip that imitates what the player sees in a terminal.
#pragma once
#include <string>
#include <vector>

#include "tools/canvas.h"

namespace creatures {

// One row per animation, in file order, over a grass-coloured backdrop.
void WriteCreatureSheet(const std::string& path, const std::vector<Canvas>& pictures, int set);

// Every monster about 30 cells tall, near and half-fogged, reduced to the
// console's 16 colours and shade glyphs, then enlarged for viewing.
// `pictures` holds every monster's frames in file order, one list per set.
void WriteGameViewPreview(const std::string& path, const std::vector<std::vector<Canvas>>& pictures);

// Nearest sampling, the way the game's sprite drawer scales.
Canvas ScaledNearest(const Canvas& picture, int width, int height);

}  // namespace creatures
