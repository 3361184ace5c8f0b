// Stalker: a tall, thin, pale thing with long clawed arms, dark rags and
// small glowing eyes in a narrow skull.
#include "tools/creatures/creature.h"
#include "tools/creatures/movement.h"

namespace creatures {

void BuildStalker(const Pose& pose, Model& m) {
    const Material skin = Paint({0.88, 0.86, 0.80}, 0.25);
    const Material rags = Paint({0.30, 0.12, 0.36}, 0.05);
    const Material claw = Paint({0.10, 0.08, 0.08}, 0.6);
    const Material socket = Paint({0.06, 0.03, 0.04}, 0.0);
    const Material eyes = Glow({0.35, 1.0, 0.85});

    const double a = pose.walk * TwoPi;
    // Cos(2a) makes the body bob twice per walk cycle, once for each step.
    const double bob = 0.04 * Cos(2 * a);
    const double hip = 1.45 + bob;

    for (int side = -1; side <= 1; side += 2) {
        // The left leg runs half a cycle (Pi) behind the right.
        const Step f = FootAt(a + (side > 0 ? 0 : Pi), 0.34, 0.14);
        const Vec3 h{side * 0.16, hip, 0};
        const Vec3 foot{side * 0.2, 0.07 + f.lift, f.forward};
        const Vec3 knee = Joint(h, foot, 0.76, {0, 0, 1});
        m.Limb(h, knee, 0.13, 0.095, skin, 0.03);
        m.Limb(knee, foot, 0.095, 0.07, skin, 0.03);
        m.Ellipsoid(foot + Vec3{0, -0.02, 0.08}, {0.07, 0.05, 0.16}, skin, 0.03);
    }
    // Pelvis, spine, a chest tipped forward by RotateX(0.15), and a bar across the shoulders, each
    // blending into the shapes above.
    m.Ellipsoid({0, hip + 0.05, 0}, {0.23, 0.14, 0.14}, skin, 0.05);
    m.Limb({0, hip + 0.05, -0.02}, {0, hip + 0.45, 0.0}, 0.1, 0.09, skin, 0.05);
    m.Ellipsoid({0, hip + 0.68, 0.03}, {0.25, 0.28, 0.16}, skin, 0.08, RotateX(0.15));
    m.Limb({-0.31, hip + 0.88, -0.02}, {0.31, hip + 0.88, -0.02}, 0.08, 0.08, skin, 0.06);
    // Rags: a loincloth and a tattered shawl.
    m.Box({0, hip - 0.12, 0.0}, {0.24, 0.24, 0.16}, 0.04, rags, 0.02, RotateX(0.05));
    m.Ellipsoid({0, hip + 0.8, -0.1}, {0.36, 0.22, 0.14}, rags, 0.04);
    m.Box({0, hip + 0.5, -0.16}, {0.26, 0.3, 0.05}, 0.03, rags, 0.03);

    // The head sits 0.14 forward of the spine, giving a stooped posture.
    const Vec3 head{0, hip + 1.18, 0.14};
    m.Limb({0, hip + 0.9, 0.02}, head + Vec3{0, -0.1, -0.04}, 0.06, 0.05, skin, 0.03);
    m.Ellipsoid(head, {0.13, 0.17, 0.15}, skin, 0.04);
    m.Ellipsoid(head + Vec3{0, -0.13, 0.06}, {0.09, 0.07, 0.09}, skin, 0.03);
    for (int side = -1; side <= 1; side += 2) {
        m.Sphere(head + Vec3{side * 0.06, 0.02, 0.11}, 0.045, socket);
        // Each glowing eye sits 0.025 further forward than its dark socket sphere and at about
        // half its radius, so it reads as a point inside a pit.
        m.Sphere(head + Vec3{side * 0.06, 0.02, 0.135}, 0.024, eyes);
    }

    for (int side = -1; side <= 1; side += 2) {
        const Vec3 shoulder{side * 0.33, hip + 0.86, -0.02};
        const double swing = -0.3 * Sin(a + (side > 0 ? 0 : Pi));
        Vec3 hand{side * 0.42, hip - 0.42 + bob, 0.12 + swing};
        // Strike moves the hand from hanging near hip height to raised forward at z 0.75, just
        // above shoulder height.
        hand = Lerp(hand, Vec3{side * 0.32, hip + 0.9, 0.75}, pose.strike);
        // The last argument is mixed by strike in step with the hand, so the elbow's bend changes
        // along with the reach.
        const Vec3 elbow = Joint(shoulder, hand, 0.7, Lerp(Vec3{side * 0.4, 0, -1}, Vec3{double(side), -0.3, 0}, pose.strike));
        m.Limb(shoulder, elbow, 0.1, 0.085, skin, 0.03);
        m.Limb(elbow, hand, 0.085, 0.07, skin, 0.03);
        const Vec3 down = Normalize(hand - elbow);
        // Three claws per hand fan out sideways 0.05 apart, taper from 0.035 to 0.008 and use
        // blend 0 for sharp joins.
        for (int c = -1; c <= 1; ++c)
            m.Limb(hand, hand + down * 0.26 + Vec3{side * 0.02 + c * 0.05, 0, c * 0.04 + 0.05}, 0.035, 0.008, claw);
    }

    // Called last, with shoulder height and claws already placed, so the fall acts on the whole
    // body.
    FallBackward(m, pose.death, -0.12);
}

}  // namespace creatures
