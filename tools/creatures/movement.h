// Joints and gait helpers shared by the creature bodies.
#pragma once
#include "tools/creatures/geometry.h"

namespace creatures {

// Middle joint of a two-bone limb from `root` to `tip`, each bone `bone`
// long, pushed out towards `bend` when the limb is folded.
Vec3 Joint(Vec3 root, Vec3 tip, double bone, Vec3 bend);

// One foot of a walk cycle: forward offset and lift for cycle angle a.
struct Step {
    double forward;
    double lift;
};
Step FootAt(double angle, double stride, double lift);

}  // namespace creatures
