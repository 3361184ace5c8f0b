// The world's pictures: landscape, sky, objects, explosion and menu pictures.
// Each Generate function is one step of the data generator.
#pragma once
#include "tools/generator.h"

void GenerateLandscape(const GeneratorContext& context);
void GenerateSky(const GeneratorContext& context);
void GenerateObjects(const GeneratorContext& context);
void GenerateExplosion(const GeneratorContext& context);
void GenerateMenus(const GeneratorContext& context);

namespace world {

constexpr int MapSize = 2048;
constexpr int WaterByte = 48;  // config.lua's waterlevel 12.0 as a height byte
constexpr int StartRow = 1024;
constexpr int StartColumn = 1024;

}  // namespace world
