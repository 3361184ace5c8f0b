/*
 * Builds the player's first-person hands for a pose, derives that pose from an animation and
 * frame, and renders it into a hands sprite. HandsPicture calls HandsPoseFor with the frame count
 * from FrameCounts, passes the pose to BuildHands, then renders the model. BuildHands records the
 * shape count before each hand so that hand's Scale and Transform start at its own first shape.
 * The thrown bomb is added after both hand transforms, so it keeps the camera-space position the
 * pose gives it.
 */
#include "tools/creatures/hands.h"

#include "tools/creatures/frames.h"
#include "tools/creatures/render.h"
#include "tools/creatures/step.h"

namespace creatures {

namespace {

const Material Skin = Paint({0.93, 0.70, 0.54}, 0.2);
const Material Sleeve = Paint({0.20, 0.26, 0.44}, 0.05);
const Material Bracer = Paint({0.45, 0.27, 0.13}, 0.3);
const Material Iron = Paint({0.13, 0.13, 0.17}, 1.2);
const Material Brass = Paint({0.85, 0.66, 0.25}, 0.8);
const Material Fuse = Paint({0.60, 0.50, 0.34}, 0.1);
const Material Spark = Glow({1.0, 0.95, 0.55});
// The hands are modelled at one size and enlarged by this factor about the palm and the fist.
constexpr double HandScale = 1.25;

const Material Flame = Glow({1.0, 0.55, 0.1});

// Every part is sized by r, so a thrown bomb of size 0.1 is a third the size of the held one at
// 0.3.
void Bomb(Model& m, Vec3 c, double r) {
    m.Sphere(c, r, Iron);
    m.Limb(c + Vec3{0, r * 0.85, 0}, c + Vec3{0, r * 1.1, 0}, r * 0.28, r * 0.28, Brass);
    const Vec3 bend = c + Vec3{r * 0.25, r * 1.35, 0.02};
    m.Limb(c + Vec3{0, r * 1.1, 0}, bend, r * 0.07, r * 0.07, Fuse);
    m.Sphere(bend + Vec3{r * 0.06, r * 0.1, 0}, r * 0.16, Flame);
    m.Sphere(bend + Vec3{r * 0.06, r * 0.1, 0.04}, r * 0.09, Spark);
}

void Arm(Model& m, Vec3 elbow, Vec3 wrist) {
    // The sleeve starts 0.3 of the forearm's length past the elbow, away from the wrist, and ends
    // 35% of the way down; the bracer covers 40% to 82%.
    m.Limb(elbow + (elbow - wrist) * 0.3, Lerp(elbow, wrist, 0.35), 0.31, 0.28, Sleeve);
    m.Limb(elbow, wrist, 0.23, 0.17, Skin, 0.04);
    m.Limb(Lerp(elbow, wrist, 0.4), Lerp(elbow, wrist, 0.82), 0.23, 0.2, Bracer);
}

}  // namespace

void BuildHands(const HandsPose& pose, Model& m) {
    // Right hand, palm up under the bomb, fingers round its far side.
    const size_t rightFirst = m.shapes.size();
    const Vec3 palm{0.82, 0.02, 0.3};
    Arm(m, {1.45, -1.1, -0.1}, palm + Vec3{0.12, -0.1, -0.02});
    m.Ellipsoid(palm, {0.23, 0.12, 0.2}, Skin, 0.05, RotateZ(0.45));
    const Vec3 bomb = palm + Vec3{-0.12, 0.36, 0.0};
    // The fingers still curl to the bomb's position when it is not drawn.
    if (pose.holding) Bomb(m, bomb, 0.3);
    for (int i = 0; i < 4; ++i) {
        const Vec3 base = palm + Vec3{0.16 - i * 0.015, 0.06 + i * 0.02, 0.16 - i * 0.1};
        const Vec3 curled = bomb + Vec3{0.24, 0.1 + i * 0.02, 0.14 - i * 0.1};
        const Vec3 spread = base + Vec3{0.14 + i * 0.02, 0.4 - i * 0.03, 0.05};
        // Curled, the middle joint bulges 0.08 towards +x past the line to the bomb; spread, it
        // sits halfway to the spread tip.
        const Vec3 mid = Lerp(Lerp(base, curled, 0.55) + Vec3{0.08, 0, 0}, Lerp(base, spread, 0.5), pose.open);
        const Vec3 tip = Lerp(curled, spread, pose.open);
        m.Limb(base, mid, 0.065, 0.058, Skin, 0.02);
        m.Limb(mid, tip, 0.058, 0.05, Skin, 0.02);
    }
    const Vec3 thumbBase = palm + Vec3{-0.18, 0.02, 0.15};
    const Vec3 thumbTip = Lerp(bomb + Vec3{-0.26, -0.02, 0.16}, thumbBase + Vec3{-0.22, 0.24, 0.05}, pose.open);
    m.Limb(thumbBase, thumbTip, 0.075, 0.06, Skin, 0.03);
    // Scaling comes before the transform so it is about the palm's unmoved position.
    m.Scale(HandScale, palm, rightFirst);
    // The roll turns about (1.3, −0.9, 0), near the right arm's base, and pose.right is passed as
    // the offset.
    m.Transform(RotateZ(pose.rightRoll), {1.3, -0.9, 0}, pose.right, rightFirst);

    // Left hand: a clenched fist.
    const size_t leftFirst = m.shapes.size();
    const Vec3 fist{-0.98, 0.36, 0.3};
    Arm(m, {-1.55, -1.1, -0.1}, fist + Vec3{-0.08, -0.14, -0.02});
    m.Ellipsoid(fist, {0.21, 0.2, 0.19}, Skin, 0.04, RotateZ(-0.3));
    for (int i = 0; i < 4; ++i)
        m.Sphere(fist + Vec3{-0.1 + i * 0.075, 0.16 - i * 0.02, 0.14}, 0.07, Skin, 0.03);
    m.Limb(fist + Vec3{0.14, 0.0, 0.14}, fist + Vec3{0.02, 0.06, 0.22}, 0.07, 0.06, Skin, 0.02);
    m.Scale(HandScale, fist, leftFirst);
    m.Transform(RotateZ(pose.leftRoll), {-1.3, -0.9, 0}, pose.left, leftFirst);

    if (pose.flyingSize > 0) Bomb(m, pose.flying, pose.flyingSize);
}

HandsPose HandsPoseFor(int animation, int frame, int count) {
    HandsPose pose;
    // t runs from 0 up to (count − 1) / count and never reaches 1.
    const double t = double(frame) / count;
    if (animation < RestAnimation) {
        // Walking: animation 4 is forward, 0 back, 2 a step to the left and
        // 6 to the right. The hands bob with every step and lag behind the
        // direction of travel.
        const double heading = animation * Pi / 4;
        const double forward = -Cos(heading), leftward = Sin(heading);
        const double a = t * TwoPi;
        // Hands bob 0.12 when moving straight forward or back and 0.07 when moving sideways.
        const double bob = 0.07 + 0.05 * std::fabs(forward);
        pose.right = {0.07 * Sin(a) - 0.14 * leftward, -bob * std::fabs(Sin(a)) - 0.05 * forward, 0};
        // The left hand dips with |cos a| and the right with |sin a|, so they bottom out a quarter
        // cycle apart.
        pose.left = {0.07 * Sin(a) - 0.14 * leftward, -bob * std::fabs(Cos(a)) - 0.05 * forward, 0};
        pose.rightRoll = 0.1 * leftward + 0.04 * Sin(a);
        pose.leftRoll = 0.1 * leftward + 0.04 * Sin(a);
        return pose;
    }
    // Rest keeps the default pose: bomb held, fingers curled, no offset or roll.
    if (animation == RestAnimation) return pose;
    // The throw: wind back and down, swing up and over, let go, come back.
    struct Key {
        double x, y, roll, open;
        bool holding;
        double flyX, flyY, flySize;
    };
    static const Key keys[6] = {
        {0.25, -0.35, -0.25, 0.0, true, 0, 0, 0},      {0.35, -0.75, -0.45, 0.0, true, 0, 0, 0},
        {0.05, 0.1, 0.25, 0.1, true, 0, 0, 0},        {-0.2, 0.22, 0.35, 0.9, false, 0.35, 0.78, 0.2},
        {-0.25, 0.1, 0.3, 1.0, false, 0.15, 0.95, 0.1}, {0.15, -0.2, 0.1, 0.5, false, 0, 0, 0},
    };
    // Keys are spread over the frames: with 6 frames each gets its own key, with 3 frames they get
    // keys 0, 2 and 4.
    const Key& k = keys[(frame * 6) / count];
    pose.right = {k.x, k.y, 0};
    pose.rightRoll = k.roll;
    pose.open = k.open;
    pose.holding = k.holding;
    pose.flying = {k.flyX, k.flyY, 0};
    pose.flyingSize = k.flySize;
    // The left hand dips in a triangle wave, 0 at t = 0 and 0.12 lower at t = 0.5.
    pose.left = {0.05, -0.12 * (1 - std::fabs(t * 2 - 1)), 0};
    return pose;
}

Canvas HandsPicture(int animation, int frame) {
    Model model;
    BuildHands(HandsPoseFor(animation, frame, FrameCounts[HandSet][animation]), model);
    View view;
    view.width = HandsPictureWidth;
    view.height = HandsPictureHeight;
    // 32 pixels per unit, so the picture spans 4 units across.
    view.pixelsPerUnit = HandsPictureWidth / 4.0;
    view.originX = HandsPictureWidth / 2.0;
    view.originY = HandsPictureHeight / 3.0;
    view.tilt = 0;
    view.light = {-0.45, 0.7, 0.75};
    Canvas picture = Render(model, view);
    picture.at(0, picture.height - 1) = SpriteKey;
    return picture;
}

}  // namespace creatures
