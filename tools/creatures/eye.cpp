// Floating eye: a purple sphere with one huge staring eye, a crown of bone
// spikes and four tentacles hanging below. Sinks to the ground and goes
// limp when it dies.
#include "tools/creatures/creature.h"
#include "tools/creatures/movement.h"

namespace creatures {

void BuildFloatingEye(const Pose& pose, Model& m) {
    const Material hide = Paint({0.52, 0.13, 0.62}, 0.5);
    const Material under = Paint({0.80, 0.40, 0.62}, 0.3);
    const Material spike = Paint({0.94, 0.88, 0.62}, 0.4);
    const Material white = Paint({0.96, 0.95, 0.88}, 1.0);
    const Material iris = Glow({1.0, 0.72, 0.08});
    const Material pupil = Paint({0.02, 0.02, 0.02}, 1.0);

    const double a = pose.walk * TwoPi;
    const double dead = Smooth(0.0, 1.0, pose.death);
    const double squash = 1.0 - 0.38 * dead, spread = 1.0 + 0.22 * dead;
    Vec3 c{0, 1.55 + 0.09 * Sin(a), 0.3 * pose.strike};
    c.y = Lerp(c.y, 0.62 * squash, dead);

    m.Ellipsoid(c, {0.62 * spread, 0.62 * squash, 0.62 * spread}, hide, 0.0);
    m.Ellipsoid(c + Vec3{0, -0.32 * squash, 0}, {0.46 * spread, 0.3 * squash, 0.46 * spread}, under, 0.12);
    // The eye, and a lid that closes over it in death.
    const Vec3 eye = c + Vec3{0, 0.02, 0.34 * spread};
    m.Sphere(eye, 0.36 * squash, white, 0.02);
    m.Sphere(eye + Vec3{0, 0, 0.27 * squash}, 0.17 * squash, iris);
    m.Ellipsoid(eye + Vec3{0, 0, 0.4 * squash}, {0.05, 0.12 * squash, 0.05}, pupil);
    if (dead > 0) m.Ellipsoid(eye + Vec3{0, 0.02, 0.02}, Vec3{0.39, 0.39, 0.39} * squash, hide, 0.02);
    else {
        // A heavy brow over the eye gives it a scowl.
        m.Ellipsoid(eye + Vec3{0, 0.3, 0.08}, {0.36, 0.1, 0.22}, hide, 0.05, RotateX(0.35 + 0.2 * pose.strike));
    }

    const Vec3 spikes[6] = {{0, 1, -0.2}, {0.5, 0.8, -0.3}, {-0.5, 0.8, -0.3}, {0, 0.55, -0.85}, {0.7, 0.3, -0.6}, {-0.7, 0.3, -0.6}};
    for (const Vec3& dir : spikes) {
        const Vec3 n = Normalize(dir);
        const Vec3 base = c + Vec3{n.x * 0.55 * spread, n.y * 0.55 * squash, n.z * 0.55 * spread};
        m.Limb(base, base + n * (0.32 * (1 - 0.5 * dead)), 0.085, 0.01, spike);
    }

    // Tentacles: three segments each, waving; splayed flat when dead.
    for (int k = 0; k < 4; ++k) {
        const double sx = (k % 2 == 0 ? -1 : 1), sz = (k < 2 ? 1 : -1);
        Vec3 p = c + Vec3{sx * 0.22, -0.5 * squash, sz * 0.2};
        for (int s = 0; s < 3; ++s) {
            const double wave = 0.14 * Sin(a + k * 1.7 + s * 0.9);
            Vec3 alive{sx * 0.05 + wave, -0.3, sz * 0.04 + 0.12 * pose.strike + wave * 0.5};
            Vec3 limp{sx * 0.3, 0, sz * 0.22};
            Vec3 next = p + Lerp(alive, limp, dead);
            if (dead > 0) next.y = Lerp(next.y, 0.07, dead);
            m.Limb(p, next, 0.1 - s * 0.025, 0.08 - s * 0.025, s == 2 ? under : hide, 0.04);
            p = next;
        }
    }
}

}  // namespace creatures
