/*
 * Solves the middle joint of a two-bone limb, gives each foot's offset and lift through a walk
 * cycle, and turns a finished body over in death; the builders shown call the two death turns
 * last, after all their shapes are added.
 */
#include "tools/creatures/movement.h"

#include <algorithm>

#include "tools/creatures/creature.h"

namespace creatures {

Vec3 Joint(Vec3 root, Vec3 tip, double bone, Vec3 bend) {
    const Vec3 mid = (root + tip) * 0.5;
    const double half = Length(tip - root) * 0.5;
    // A limb at or past full reach is straight and the joint sits at its midpoint; otherwise, for
    // example, bone 0.5 and span 0.6 give half 0.3 and out 0.4.
    const double out = half < bone ? std::sqrt(bone * bone - half * half) : 0.0;
    // Keep only the part of `bend` square to the limb.
    const Vec3 axis = Normalize(tip - root);
    // If bend is parallel to the limb this is a zero vector, and the joint stays at the midpoint.
    const Vec3 side = Normalize(bend - axis * Dot(bend, axis));
    return mid + side * out;
}

Step FootAt(double angle, double stride, double lift) {
    // The foot is lifted only while cos is positive, the half-cycle in which it swings from
    // −stride to +stride; in the other half it is on the ground moving back.
    return {stride * Sin(angle), lift * std::max(0.0, Cos(angle))};
}

void FallBackward(Model& model, double death, double heelZ) {
    if (death <= 0) return;
    const double t = Smooth(0.0, 1.0, death);
    // RotateX(−π/2) maps +y onto −z, so at death 1 the body lies along −z, behind where it faced.
    model.Transform(RotateX(-t * Pi * 0.5), {0, 0, heelZ}, {0, 0, 0});
}

void RollOnSide(Model& model, double death, double height) {
    if (death <= 0) return;
    const double t = Smooth(0.0, 1.0, death);
    // RotateZ(π/2) maps +y onto −x, so the body ends lying towards its −x side.
    model.Transform(RotateZ(t * Pi * 0.5), {height * 0.3, 0, 0}, {0, 0, 0});
}

}  // namespace creatures
