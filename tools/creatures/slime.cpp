// Slime: a wobbling teal jelly with two goggling eyes and a wide mouth.
// Melts into a puddle when it dies.
#include "tools/creatures/creature.h"
#include "tools/creatures/movement.h"

namespace creatures {

void BuildSlime(const Pose& pose, Model& m) {
    const Material jelly = Paint({0.10, 0.80, 0.72}, 1.0);
    const Material deep = Paint({0.04, 0.46, 0.50}, 0.8);
    const Material bubble = Paint({0.70, 1.0, 0.95}, 1.0);
    const Material white = Paint({0.97, 0.97, 0.92}, 0.8);
    const Material pupil = Paint({0.02, 0.02, 0.03}, 0.8);
    const Material mouth = Paint({0.02, 0.14, 0.16}, 0.2);

    // Walk runs 0..1 over one cycle, so a is the phase in radians.
    const double a = pose.walk * TwoPi;
    // At full death the body is 0.28 as tall and 1.45 as wide, a puddle.
    const double dead = Smooth(0.0, 1.0, pose.death);
    // s swings by ±0.12; height scales by (1 - s) and width by (1 + s/2), e.g. s = 0.12 gives 0.88
    // tall and 1.06 wide.
    const double s = 0.12 * Sin(a);                 // squash and stretch
    const double lean = 0.1 * Cos(a) + 0.3 * pose.strike;
    const double flat = 1.0 - 0.72 * dead, wide = 1.0 + 0.45 * dead;

    // The dark core is first with blend 0; the lighter shell above it blends in at 0.1, so the
    // dark colour shows mainly near the base.
    m.Ellipsoid({0, 0.42 * (1 - s) * flat, 0}, Vec3{0.78 * (1 + 0.5 * s), 0.42 * (1 - s) * flat, 0.72 * (1 + 0.5 * s)} * wide,
                deep, 0.0);
    m.Ellipsoid({0, 0.52 * (1 - s) * flat, 0.06}, Vec3{0.74 * (1 + 0.5 * s), 0.4 * (1 - s) * flat, 0.7 * (1 + 0.5 * s)} * wide,
                jelly, 0.1);
    // Striking lifts the upper lobe by 0.25 and leans it forward by 0.3.
    const Vec3 top{0, (0.92 - 0.3 * s + 0.25 * pose.strike) * flat, lean - 0.04};
    m.Ellipsoid(top, Vec3{0.5, 0.44 * (1 + s) * flat, 0.48}, jelly, 0.3);
    m.Sphere(top + Vec3{-0.05, 0.38 * flat, -0.12}, 0.2 * flat + 0.02, jelly, 0.25);
    m.Sphere(top + Vec3{0.3, 0.18 * flat, 0.3}, 0.06, bubble, 0.02);
    m.Sphere(Vec3{-0.52, 0.42 * flat, 0.34} * wide, 0.07, bubble, 0.02);
    m.Sphere(Vec3{0.55, 0.3 * flat, -0.3} * wide, 0.05, bubble, 0.02);

    // Face on the front of the upper lobe.
    const Vec3 face = top + Vec3{0, 0.08 * flat, 0.42};
    for (int side = -1; side <= 1; side += 2) {
        // Dying lowers the eyes by 0.1, and any death value above 0 drops the pupils as well.
        const Vec3 eye = face + Vec3{side * 0.18, 0.12 * flat - 0.1 * dead, -0.04};
        // Eyes and pupils use blend 0, so they meet the jelly with hard edges.
        m.Sphere(eye, 0.13, white);
        m.Sphere(eye + Vec3{0, dead > 0 ? -0.04 : 0, 0.1}, 0.065, pupil);
    }
    // The mouth opens taller as strike rises.
    m.Ellipsoid(face + Vec3{0, -0.22 * flat, 0.02}, {0.27, 0.06 + 0.1 * pose.strike, 0.07}, mouth);
}

}  // namespace creatures
