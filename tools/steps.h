// The list of generator steps, longest first (they run on two workers).
// Each step's function is defined in its own folder under tools/.
#pragma once
#include <vector>

#include "tools/generator.h"
#include "tools/world/world.h"

void GenerateColorTable(const GeneratorContext& context);
void GenerateMonsterPictures(const GeneratorContext& context);
void GenerateHandPictures(const GeneratorContext& context);
void GenerateMusic(const GeneratorContext& context);
void GenerateSounds(const GeneratorContext& context);

struct NamedStep {
    const char* name;
    GeneratorStep run;
};

inline const std::vector<NamedStep> GeneratorSteps = {
    {"colour table", GenerateColorTable},
    {"landscape", GenerateLandscape},
    {"monster pictures", GenerateMonsterPictures},
    {"hand pictures", GenerateHandPictures},
    {"music", GenerateMusic},
    {"sounds", GenerateSounds},
    {"menu pictures", GenerateMenus},
    {"objects", GenerateObjects},
    {"explosion", GenerateExplosion},
    {"sky", GenerateSky},
};
