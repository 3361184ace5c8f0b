// Golem: a blocky giant of grey stone with molten orange showing through
// its chest, eyes and joints.
#include "tools/creatures/creature.h"
#include "tools/creatures/movement.h"

namespace creatures {

namespace {

// Turns a shape's own y axis onto `direction`.
Mat3 AlongY(Vec3 direction) {
    const Vec3 y = Normalize(direction);
    // The helper axis is z unless the direction is nearly along z, where the cross product would
    // shrink towards zero; x is used then instead.
    const Vec3 x = Normalize(Cross(y, std::fabs(y.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0}));
    const Vec3 z = Cross(x, y);
    // Rows x, y, z map world vectors into the shape's frame, so the transpose maps the shape's own
    // y onto the direction.
    return Transpose(Mat3{x, y, z});
}

// Draws a block between two points; its half-length is half the span plus 0.4 of the half-width,
// so neighbouring blocks overlap at the joints.
void Block(Model& m, Vec3 from, Vec3 to, double halfWidth, const Material& paint) {
    m.Box((from + to) * 0.5, {halfWidth, Length(to - from) * 0.5 + halfWidth * 0.4, halfWidth}, 0.05, paint, 0.0,
          AlongY(to - from));
}

}  // namespace

void BuildGolem(const Pose& pose, Model& m) {
    const Material stone = Paint({0.58, 0.55, 0.50}, 0.05);
    const Material dark = Paint({0.38, 0.36, 0.34}, 0.05);
    const Material lava = Glow({1.0, 0.52, 0.08});

    // The bob peaks twice per cycle, once per step, while sway moves the upper body side to side
    // once per cycle.
    const double a = pose.walk * TwoPi;
    const double bob = 0.04 * Cos(2 * a);
    const double hip = 0.95 + bob;
    const double sway = 0.06 * Sin(a);

    for (int side = -1; side <= 1; side += 2) {
        const Step f = FootAt(a + (side > 0 ? 0 : Pi), 0.26, 0.12);
        const Vec3 h{side * 0.3, hip, 0};
        const Vec3 foot{side * 0.34, 0.2 + f.lift, f.forward};
        // With no bob or step the hip is about 0.75 above the foot, so half the span is about
        // 0.375 and the knee is pushed about 0.19 forward.
        const Vec3 knee = Joint(h, foot, 0.42, {0, 0, 1});
        Block(m, h, knee, 0.17, stone);
        m.Sphere(knee, 0.1, lava);
        Block(m, knee, foot, 0.15, dark);
        // The foot box centre sits 0.1 below the ankle with half-height 0.1, so its sole is at the
        // step lift and on the ground when the foot is down.
        m.Box(foot + Vec3{0, -0.1, 0.08}, {0.19, 0.1, 0.27}, 0.04, stone);
    }
    m.Box({sway, hip + 0.05, 0}, {0.42, 0.16, 0.26}, 0.05, dark, 0.0);
    m.Box({sway, hip + 0.62, 0.0}, {0.56, 0.44, 0.34}, 0.08, stone, 0.0, RotateX(0.1) * RotateZ(sway));
    m.Sphere({sway, hip + 0.7, 0.32}, 0.16, lava);
    m.Box({sway + 0.18, hip + 0.42, 0.33}, {0.12, 0.025, 0.04}, 0.0, lava, 0.0, RotateZ(0.6));
    m.Box({sway - 0.16, hip + 0.95, 0.33}, {0.1, 0.025, 0.04}, 0.0, lava, 0.0, RotateZ(-0.5));

    const Vec3 head{sway, hip + 1.3, 0.12};
    m.Box(head, {0.21, 0.19, 0.2}, 0.05, stone, 0.0, RotateY(0.05));
    m.Box(head + Vec3{0, 0.05, 0.19}, {0.15, 0.03, 0.03}, 0.0, lava);
    m.Box(head + Vec3{0, 0.12, 0.16}, {0.22, 0.05, 0.07}, 0.02, dark);

    for (int side = -1; side <= 1; side += 2) {
        const Vec3 shoulder{sway + side * 0.72, hip + 0.96, 0.0};
        m.Sphere(shoulder + Vec3{0, 0.08, 0}, 0.26, dark);
        // Each arm swings against the leg on its own side, which uses the same phase with the
        // opposite sign.
        const double swing = -0.25 * Sin(a + (side > 0 ? 0 : Pi));
        Vec3 hand{side * 0.84, hip + 0.05, 0.12 + swing};
        // On strike both fists rise together above the head, and the elbow bend below turns from
        // back and out to straight out.
        hand = Lerp(hand, Vec3{side * 0.35, hip + 1.72, 0.45}, pose.strike);
        const Vec3 elbow = Joint(shoulder, hand, 0.5, Lerp(Vec3{side * 0.3, 0, -1}, Vec3{double(side), 0, 0}, pose.strike));
        Block(m, shoulder, elbow, 0.16, stone);
        m.Sphere(elbow, 0.1, lava);
        Block(m, elbow, hand, 0.15, dark);
        m.Box(hand, {0.22, 0.22, 0.22}, 0.06, stone, 0.0, AlongY(hand - elbow));
    }

    // The golem tips backward about a line at z = −0.35, behind its feet.
    FallBackward(m, pose.death, -0.35);
}

}  // namespace creatures
