// Brute: a hulking red ogre with bone horns, huge arms and short thick legs.
#include "tools/creatures/creature.h"
#include "tools/creatures/movement.h"

namespace creatures {

// Adds every part of the brute to m for one pose: walk drives the legs, the bob and the arm swing,
// strike raises the arms, and death is applied last.
void BuildBrute(const Pose& pose, Model& m) {
    const Material skin = Paint({0.70, 0.17, 0.11}, 0.15);
    const Material belly = Paint({0.86, 0.45, 0.30}, 0.1);
    const Material bone = Paint({0.95, 0.89, 0.70}, 0.3);
    const Material leather = Paint({0.34, 0.20, 0.10}, 0.05);
    const Material iron = Paint({0.55, 0.56, 0.62}, 0.8);
    const Material eyes = Glow({1.0, 0.92, 0.25});

    // Walk phase in radians; bob uses 2a, so the body dips twice per stride, and the hips ride on
    // it.
    const double a = pose.walk * TwoPi;
    const double bob = 0.05 * Cos(2 * a);
    const double hip = 1.02 + bob;

    // Legs, knees forward.
    for (int side = -1; side <= 1; side += 2) {
        // The left leg (side -1) runs half a cycle, Pi, behind the right, so the feet alternate.
        const Step f = FootAt(a + (side > 0 ? 0 : Pi), 0.32, 0.14);
        const Vec3 h{side * 0.34, hip, 0};
        const Vec3 foot{side * 0.40, 0.15 + f.lift, f.forward};
        const Vec3 knee = Joint(h, foot, 0.5, {0, 0, 1});
        // Thigh and shin taper from hip to foot; the foot ellipsoid sits slightly below and ahead
        // of the ankle point.
        m.Limb(h, knee, 0.26, 0.2, skin, 0.05);
        m.Limb(knee, foot, 0.2, 0.15, skin, 0.05);
        m.Ellipsoid(foot + Vec3{0, -0.03, 0.09}, {0.17, 0.12, 0.25}, skin, 0.05);
    }
    // Leather at the hips, with a thin panel hanging in front tilted by RotateX(-0.15).
    m.Box({0, hip + 0.02, 0.02}, {0.46, 0.2, 0.34}, 0.08, leather, 0.02);
    m.Box({0, hip - 0.22, 0.3}, {0.22, 0.24, 0.04}, 0.03, leather, 0.0, RotateX(-0.15));

    // Body: heavy torso leaning forward, belly, hump of shoulders.
    m.Ellipsoid({0, 1.72 + bob, 0.02}, {0.64, 0.56, 0.46}, skin, 0.1, RotateX(0.25));
    m.Ellipsoid({0, 1.42 + bob, 0.22}, {0.46, 0.4, 0.32}, belly, 0.15);
    m.Ellipsoid({0, 2.12 + bob, -0.1}, {0.58, 0.26, 0.36}, skin, 0.2);

    // Head sunk between the shoulders, horns and tusks.
    const Vec3 head{0, 2.24 + bob, 0.4};
    m.Sphere(head, 0.26, skin, 0.1);
    m.Ellipsoid(head + Vec3{0, -0.13, 0.1}, {0.21, 0.13, 0.17}, skin, 0.05);
    m.Ellipsoid(head + Vec3{0, 0.09, 0.14}, {0.22, 0.06, 0.1}, skin, 0.03);  // brow
    for (int side = -1; side <= 1; side += 2) {
        m.Sphere(head + Vec3{side * 0.1, 0.04, 0.22}, 0.055, eyes);
        m.Limb(head + Vec3{side * 0.17, 0.14, 0.0}, head + Vec3{side * 0.36, 0.3, -0.05}, 0.08, 0.05, bone);
        m.Limb(head + Vec3{side * 0.36, 0.3, -0.05}, head + Vec3{side * 0.42, 0.46, 0.08}, 0.05, 0.015, bone);
        m.Limb(head + Vec3{side * 0.11, -0.16, 0.24}, head + Vec3{side * 0.13, -0.02, 0.3}, 0.04, 0.015, bone);
    }

    // Arms hanging to the knees, swinging against the legs; raised to smash.
    for (int side = -1; side <= 1; side += 2) {
        const Vec3 shoulder{side * 0.74, 2.0 + bob, 0.02};
        // The swing uses the same phase offset as the leg on that side, negated and scaled to
        // 0.32.
        const double swing = -0.32 * Sin(a + (side > 0 ? 0 : Pi));
        Vec3 hand{side * 0.9, 0.9 + bob, 0.22 + swing};
        // strike 0 leaves the hand hanging near the knee; strike 1 moves it above and in front of
        // the head at height 2.55, and the elbow hint turns with it from back-outward to straight
        // sideways.
        hand = Lerp(hand, Vec3{side * 0.42, 2.55, 0.5}, pose.strike);
        const Vec3 elbow = Joint(shoulder, hand, 0.66, Lerp(Vec3{side * 0.3, 0, -1}, Vec3{side * 1.0, 0, 0}, pose.strike));
        m.Limb(shoulder, elbow, 0.25, 0.19, skin, 0.08);
        m.Limb(elbow, hand, 0.2, 0.17, skin, 0.05);
        // Iron band over the middle of the forearm, from 45% to 80% of the way to the hand.
        m.Limb(Lerp(elbow, hand, 0.45), Lerp(elbow, hand, 0.8), 0.2, 0.2, iron, 0.0);
        m.Sphere(hand, 0.24, skin, 0.06);
    }

    // Called last, once every part is in m, with pose.death and -0.35.
    FallBackward(m, pose.death, -0.35);
}

}  // namespace creatures
