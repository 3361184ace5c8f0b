// Imp: a small, bright orange devil with a big head, pointed ears, bat
// wings and a spaded tail. Hops as it walks.
#include "tools/creatures/creature.h"
#include "tools/creatures/movement.h"

namespace creatures {

void BuildImp(const Pose& pose, Model& m) {
    const Material skin = Paint({1.0, 0.50, 0.08}, 0.3);
    const Material dark = Paint({0.22, 0.08, 0.05}, 0.5);
    const Material wing = Paint({0.55, 0.07, 0.08}, 0.2);
    const Material eyes = Glow({0.85, 1.0, 0.2});
    const Material mouth = Paint({0.15, 0.02, 0.02}, 0.0);

    const double a = pose.walk * TwoPi;
    // |sin a| peaks twice per cycle, so the imp hops once per step and touches down at a = 0 and a
    // = π.
    const double hop = 0.09 * std::fabs(Sin(a));
    const double hip = 0.52 + hop;

    for (int side = -1; side <= 1; side += 2) {
        // The two feet are half a cycle apart.
        const Step f = FootAt(a + (side > 0 ? 0 : Pi), 0.18, 0.1);
        const Vec3 h{side * 0.12, hip, 0};
        // Feet also rise by half the hop, on top of their step lift, so they leave the ground with
        // the body.
        const Vec3 foot{side * 0.16, 0.06 + f.lift + hop * 0.5, f.forward};
        // The hip 0.46 above the foot with bones of 0.3 puts the knee about 0.19 forward when
        // standing.
        const Vec3 knee = Joint(h, foot, 0.3, {0, 0, 1});
        m.Limb(h, knee, 0.1, 0.07, skin, 0.03);
        m.Limb(knee, foot, 0.07, 0.05, skin, 0.02);
        m.Ellipsoid(foot + Vec3{0, -0.01, 0.05}, {0.06, 0.05, 0.12}, dark, 0.02);
    }
    m.Ellipsoid({0, hip + 0.24, 0.02}, {0.22, 0.26, 0.19}, skin, 0.05);

    // Wings beat with the hop.
    const double flap = 0.35 * Sin(a * 2) + 0.4 * pose.strike;
    for (int side = -1; side <= 1; side += 2) {
        const Vec3 root{side * 0.12, hip + 0.42, -0.16};
        // The side factor mirrors both rotations, so the two membranes open symmetrically.
        m.Ellipsoid(root + Vec3{side * 0.3, 0.14, -0.06}, {0.32, 0.2, 0.025}, wing, 0.0,
                    RotateZ(side * (0.55 + flap)) * RotateY(side * 0.3));
        m.Limb(root, root + Vec3{side * 0.52, 0.42 + side * 0.0 + flap * 0.3, -0.1}, 0.035, 0.015, dark);
    }
    // Tail with a spade.
    Vec3 t = {0, hip + 0.05, -0.15};
    for (int s = 0; s < 3; ++s) {
        // Segments rise 0.06, 0.12 and 0.18, curling the tail upward, and sway sideways with a
        // phase that grows by 1 per segment.
        const Vec3 next = t + Vec3{0.08 * Sin(a + s), 0.06 + s * 0.06, -0.16};
        m.Limb(t, next, 0.04, 0.03, skin, 0.02);
        t = next;
    }
    m.Ellipsoid(t + Vec3{0, 0.04, -0.04}, {0.08, 0.08, 0.025}, dark, 0.0, RotateX(0.8));

    const Vec3 head{0, hip + 0.66, 0.06};
    m.Sphere(head, 0.26, skin, 0.06);
    m.Ellipsoid(head + Vec3{0, -0.12, 0.12}, {0.17, 0.1, 0.13}, skin, 0.04);
    // The mouth's half-height opens from 0.025 to 0.065 at strike 1.
    m.Ellipsoid(head + Vec3{0, -0.1, 0.24}, {0.12, 0.025 + 0.04 * pose.strike, 0.03}, mouth);
    for (int side = -1; side <= 1; side += 2) {
        m.Sphere(head + Vec3{side * 0.1, 0.04, 0.2}, 0.06, eyes);
        // The ears taper from 0.08 to a 0.01 point; the shorter dark spikes rise from the crown.
        m.Limb(head + Vec3{side * 0.2, 0.0, -0.02}, head + Vec3{side * 0.48, 0.14, -0.1}, 0.08, 0.01, skin, 0.03);
        m.Limb(head + Vec3{side * 0.1, 0.2, 0.02}, head + Vec3{side * 0.15, 0.38, -0.06}, 0.05, 0.01, dark);
    }

    for (int side = -1; side <= 1; side += 2) {
        const Vec3 shoulder{side * 0.2, hip + 0.4, 0.02};
        // Each arm swings against the leg on the same side.
        const double swing = -0.15 * Sin(a + (side > 0 ? 0 : Pi));
        Vec3 hand{side * 0.28, hip + 0.08, 0.08 + swing};
        // On strike the hands rise to 0.85 above the hip, above the head's centre at 0.66.
        hand = Lerp(hand, Vec3{side * 0.3, hip + 0.85, 0.3}, pose.strike);
        const Vec3 elbow = Joint(shoulder, hand, 0.22, {side * 0.5, 0, -1});
        m.Limb(shoulder, elbow, 0.06, 0.05, skin, 0.02);
        m.Limb(elbow, hand, 0.05, 0.045, skin, 0.02);
        // Claws point down and forward, then tilt to point up at strike 1.
        m.Limb(hand, hand + Vec3{side * 0.03, -0.1 + 0.2 * pose.strike, 0.06}, 0.035, 0.008, dark);
    }

    // The imp tips backward about a line at z = −0.1.
    FallBackward(m, pose.death, -0.1);
}

}  // namespace creatures
