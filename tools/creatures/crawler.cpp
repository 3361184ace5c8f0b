// Crawler: a low eight-legged spider, violet-black with yellow bands and a
// cluster of red eyes. Dies curled up on its back.
#include "tools/creatures/creature.h"
#include "tools/creatures/movement.h"

namespace creatures {

void BuildCrawler(const Pose& pose, Model& m) {
    const Material shell = Striped({0.26, 0.11, 0.34}, {1.0, 0.78, 0.10}, 2.4, 0.7);
    const Material carapace = Paint({0.30, 0.13, 0.38}, 0.7);
    const Material leg = Paint({0.20, 0.09, 0.25}, 0.4);
    const Material joint = Paint({0.95, 0.62, 0.10}, 0.3);
    const Material fang = Paint({0.92, 0.88, 0.72}, 0.4);
    const Material eyes = Glow({1.0, 0.15, 0.08});

    // One walk cycle is a full turn of a; the bob uses 2a, so the body rises and falls twice per
    // cycle, once for each group of legs. The legs finish curling by death 0.7, before the flip
    // below completes.
    const double a = pose.walk * TwoPi;
    const double bob = 0.03 * Cos(2 * a);
    const double curl = Smooth(0.0, 0.7, pose.death);

    m.Ellipsoid({0, 0.74 + bob, -0.52}, {0.5, 0.42, 0.6}, shell, 0.0, RotateX(-0.25));
    m.Ellipsoid({0, 0.58 + bob, 0.18}, {0.34, 0.25, 0.36}, carapace, 0.08);
    const Vec3 face{0, 0.62 + bob, 0.5};
    for (int side = -1; side <= 1; side += 2) {
        m.Sphere(face + Vec3{side * 0.07, 0.07, 0.02}, 0.065, eyes);
        m.Sphere(face + Vec3{side * 0.17, 0.03, -0.04}, 0.05, eyes);
        const Vec3 root = face + Vec3{side * 0.09, -0.1, 0.0};
        // The fang tips hang down at strike 0 and swing forward to 0.3 ahead of their roots at
        // strike 1.
        const Vec3 tip = Lerp(root + Vec3{side * 0.02, -0.22, 0.1}, root + Vec3{side * 0.05, -0.05, 0.3}, pose.strike);
        m.Limb(root, tip, 0.065, 0.02, fang);
    }

    // Four legs a side, knees high; alternate legs step together.
    const double fan[4] = {0.95, 0.35, -0.3, -0.9};
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 4; ++i) {
            // Legs whose index, plus one on the −x side, is even take phase a and the rest a + π,
            // so legs 0 and 2 on the +x side step with legs 1 and 3 on the −x side.
            const double phase = a + ((i + (side > 0 ? 0 : 1)) % 2 == 0 ? 0 : Pi);
            const Step s = FootAt(phase, 0.16, 0.18);
            const Vec3 root{side * 0.26, 0.58 + bob, 0.3 - i * 0.14};
            Vec3 foot{side * Cos(fan[i]) * 1.0, s.lift, Sin(fan[i]) * 0.95 + 0.1 + s.forward};
            if (i == 0) foot = Lerp(foot, Vec3{side * 0.45, 0.9, 0.95}, pose.strike);
            // Curling is applied after the strike, so at curl 1 each foot is tucked up beside its
            // root whatever the strike.
            foot = Lerp(foot, root + Vec3{side * 0.25, 0.45, 0}, curl);
            // The knee is pushed up and outward; if the foot lies more than 1.32 from the root the
            // leg goes straight and the knee sits at its midpoint.
            const Vec3 knee = Joint(root, foot, 0.66, {side * 0.3, 1, 0});
            m.Limb(root, knee, 0.085, 0.065, leg, 0.03);
            m.Sphere(knee, 0.075, joint);
            m.Limb(knee, foot, 0.06, 0.03, leg);
        }
    }

    if (pose.death > 0) {
        const double t = Smooth(0.0, 1.0, pose.death);
        // At death 1 this is half a turn about z through (0, 0.55, 0), leaving the crawler on its
        // back.
        m.Transform(RotateZ(t * Pi), {0, 0.55, 0}, {0, 0, 0});
    }
}

}  // namespace creatures
