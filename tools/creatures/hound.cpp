// Hound: a lean four-legged hunter, ochre with dark stripes, red eyes and a
// long tail. Rolls onto its side when it dies.
#include "tools/creatures/creature.h"
#include "tools/creatures/movement.h"

namespace creatures {

void BuildHound(const Pose& pose, Model& m) {
    const Material coat = Striped({0.92, 0.62, 0.12}, {0.24, 0.10, 0.05}, 3.2, 0.2);
    const Material plain = Paint({0.92, 0.62, 0.12}, 0.2);
    const Material belly = Paint({0.98, 0.88, 0.62}, 0.1);
    const Material dark = Paint({0.20, 0.09, 0.05}, 0.3);
    const Material eyes = Glow({1.0, 0.12, 0.06});
    const Material teeth = Paint({0.98, 0.96, 0.88}, 0.5);

    const double a = pose.walk * TwoPi;
    const double bob = 0.04 * Cos(2 * a);
    // Up to 0.25 forward at strike 1; it moves the chest and front hips, while the front feet and
    // head move further.
    const double lunge = 0.25 * pose.strike;

    m.Ellipsoid({0, 0.9 + bob, -0.12}, {0.27, 0.28, 0.6}, coat, 0.0);
    m.Ellipsoid({0, 0.94 + bob, 0.36 + lunge}, {0.3, 0.34, 0.34}, plain, 0.15);
    m.Ellipsoid({0, 0.78 + bob, 0.2}, {0.2, 0.16, 0.36}, belly, 0.1);

    // Trot: diagonal legs move together.
    const double hipY = 0.86 + bob;
    const Vec3 hips[4] = {{-0.18, hipY, 0.42 + lunge}, {0.18, hipY, 0.42 + lunge}, {-0.18, hipY, -0.52}, {0.18, hipY, -0.52}};
    for (int k = 0; k < 4; ++k) {
        const bool front = k < 2;
        // Legs 0 and 3 (front −x, back +x) share phase a and legs 1 and 2 take a + π, so diagonal
        // pairs step together.
        const double phase = a + ((k == 0 || k == 3) ? 0 : Pi);
        const Step s = FootAt(phase, 0.26, 0.14);
        const Vec3 h = hips[k];
        // Feet sit 15% wider than the hips; front feet reach 0.05 plus another lunge ahead of
        // their hips, hind feet 0.05 behind.
        const Vec3 foot{h.x * 1.15, 0.06 + s.lift, h.z + s.forward + (front ? 0.05 + lunge : -0.05)};
        // Front knees bend towards −z and hind knees towards +z; with the hip 0.8 above the foot
        // and bones of 0.44 the knee stands out about 0.18.
        const Vec3 knee = Joint(h, foot, 0.44, {0, 0, front ? -1.0 : 1.0});
        m.Limb(h, knee, front ? 0.12 : 0.14, 0.07, plain, 0.05);
        m.Limb(knee, foot, 0.065, 0.05, plain, 0.03);
        m.Ellipsoid(foot + Vec3{0, -0.01, 0.05}, {0.07, 0.05, 0.1}, dark, 0.03);
    }

    // Neck and head, lowered and open-mouthed when it strikes.
    const Vec3 head{0, 1.24 + bob - 0.2 * pose.strike, 0.88 + lunge * 1.6};
    m.Limb({0, 1.02 + bob, 0.5 + lunge}, head + Vec3{0, -0.04, -0.08}, 0.2, 0.15, plain, 0.08);
    m.Ellipsoid(head, {0.19, 0.18, 0.21}, plain, 0.05);
    m.Limb(head + Vec3{0, -0.03, 0.1}, head + Vec3{0, -0.06, 0.36}, 0.12, 0.085, plain, 0.04);
    m.Sphere(head + Vec3{0, -0.03, 0.42}, 0.05, dark);
    // The lower jaw drops further at its tip than at its hinge as strike grows, opening the mouth.
    m.Limb(head + Vec3{0, -0.12 - 0.06 * pose.strike, 0.06}, head + Vec3{0, -0.17 - 0.1 * pose.strike, 0.32}, 0.08, 0.06, dark, 0.02);
    m.Limb(head + Vec3{-0.06, -0.1, 0.3}, head + Vec3{0.06, -0.1, 0.3}, 0.025, 0.025, teeth);
    for (int side = -1; side <= 1; side += 2) {
        m.Sphere(head + Vec3{side * 0.1, 0.05, 0.15}, 0.045, eyes);
        m.Limb(head + Vec3{side * 0.1, 0.12, -0.04}, head + Vec3{side * 0.17, 0.34, -0.1}, 0.07, 0.01, dark, 0.02);
    }
    // Dark mane along the back and a long tail.
    m.Ellipsoid({0, 1.14 + bob, 0.2}, {0.1, 0.08, 0.42}, dark, 0.06, RotateX(0.15));
    Vec3 t{0, 0.98 + bob, -0.68};
    for (int s = 0; s < 3; ++s) {
        // Each tail segment reaches 0.2 back, rising 0.08, then level, then falling 0.08; the
        // sideways sway is offset 0.8 per segment so it ripples along the tail.
        const Vec3 next = t + Vec3{0.07 * Sin(a + s * 0.8), 0.08 - s * 0.08, -0.2};
        m.Limb(t, next, 0.07 - s * 0.015, 0.055 - s * 0.015, s == 2 ? dark : plain, 0.03);
        t = next;
    }

    // Rolls about a point 0.18 to the +x side, 0.3 times the given height.
    RollOnSide(m, pose.death, 0.6);
}

}  // namespace creatures
