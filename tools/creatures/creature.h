// The eight monster kinds: each builds its body for a pose, in its own space
// (y up, ground at y = 0, facing +z, +x on its left), in the game's height
// units (a monster picture is 3 units tall).
#pragma once
#include "tools/creatures/sdf.h"

namespace creatures {

struct Pose {
    double walk = 0;    // walk cycle position, 0 to 1
    double death = 0;   // 0 alive, 1 the corpse on the ground
    double strike = 0;  // 1 at the height of a blow
};

using BuildCreature = void (*)(const Pose& pose, Model& model);

void BuildBrute(const Pose& pose, Model& model);
void BuildCrawler(const Pose& pose, Model& model);
void BuildStalker(const Pose& pose, Model& model);
void BuildFloatingEye(const Pose& pose, Model& model);
void BuildImp(const Pose& pose, Model& model);
void BuildSlime(const Pose& pose, Model& model);
void BuildGolem(const Pose& pose, Model& model);
void BuildHound(const Pose& pose, Model& model);

struct CreatureKind {
    const char* name;
    BuildCreature build;
};

// In sprite-set order (monster type 0 first).
inline constexpr CreatureKind CreatureKinds[8] = {
    {"brute", BuildBrute},   {"crawler", BuildCrawler}, {"stalker", BuildStalker}, {"eye", BuildFloatingEye},
    {"imp", BuildImp},       {"slime", BuildSlime},     {"golem", BuildGolem},     {"hound", BuildHound},
};

// Shared movements.
// A biped falling on its back: rotates about its heels, then lies flat.
void FallBackward(Model& model, double death, double heelZ);
// A four-legged or many-legged body rolling onto its side.
void RollOnSide(Model& model, double death, double height);

}  // namespace creatures
