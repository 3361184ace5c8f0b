/*
 * Paints the object sprites from simple shapes: line segments, ellipses and noise-edged blobs.
 * Each Fill call gets a test of whether a point lies in the shape and a function that gives the
 * paint at that point, and Finish then yields the Canvas. Fills run from the parts meant to lie
 * behind toward those in front, as the comments mark. Three small helpers give ball lighting,
 * ellipse tests and segment distances. Gradient noise with period 0 adds texture and ragged edges,
 * and each use has its own fixed seed.
 */
#include "tools/world/props.h"

#include <cmath>

#include "tools/world/noise.h"
#include "tools/world/sprite.h"

namespace world {

namespace {

// Light falls from the upper left and a little from the front.
float SphereLight(float nx, float ny) {
    // The z of a unit sphere at (nx, ny), clamped to 0 outside the disc.
    const float nz = std::sqrt(Clamp(1.0f - nx * nx - ny * ny, 0.0f, 1.0f));
    // Dot product with a light direction toward the left (-x) and top (-y, since y runs down). It
    // gives 0.67 at the centre and about 0.98 at (-0.6, -0.6).
    return Clamp(-0.5f * nx - 0.55f * ny + 0.67f * nz, 0.0f, 1.0f);
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Offsets are scaled by the radii, so the test is the unit-circle test.
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    // Projection of the point onto the line, clamped so that points past either end measure to
    // that endpoint.
    const float t = Clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = x - (ax + vx * t), dy = y - (ay + vy * t);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Canvas MakeBomb() {
    Sprite s(64, 64);
    const float cx = 31.0f, cy = 42.0f, r = 20.5f;
    s.Fill([&](float x, float y) { return InEllipse(x, y, cx, cy, r, r); },
           [&](float x, float y) {
               const float nx = (x - cx) / r, ny = (y - cy) / r;
               const float light = SphereLight(nx, ny);
               Paint c = MixPaint({34, 36, 44}, {112, 116, 132}, light);
               const float hx = x - (cx - 7.0f), hy = y - (cy - 8.0f);
               // A highlight centred 7 left and 8 above the ball's centre. SmoothStep with its
               // edges reversed gives 1 within a squared distance of 4 and 0 beyond 30.
               return MixPaint(c, {228, 232, 240}, SmoothStep(30.0f, 4.0f, hx * hx + hy * hy));
           });
    // The iron neck that holds the fuse.
    s.Fill([&](float x, float y) { return x > 26.0f && x < 37.0f && y > 17.5f && y < 24.0f; },
           [&](float x, float) { return MixPaint({60, 60, 66}, {138, 136, 130}, SmoothStep(36.0f, 27.0f, x)); });
    // A wider, flat band over the top of the neck.
    s.Fill([&](float x, float y) { return x > 25.0f && x < 38.0f && y > 16.0f && y < 18.5f; },
           [&](float, float) { return Paint{150, 146, 136}; });
    // The fuse: a bent cord ending in a spark.
    s.Fill([&](float x, float y) {
               // Two joined segments with a half-width of 1.4 form the bent cord, whose end at
               // (43, 9) reaches the spark.
               return SegmentDistance(x, y, 32.0f, 17.0f, 36.0f, 11.0f) < 1.4f ||
                      SegmentDistance(x, y, 36.0f, 11.0f, 43.0f, 9.0f) < 1.4f;
           },
           [&](float, float) { return Paint{176, 150, 104}; });
    s.Fill([&](float x, float y) {
               const float dx = x - 45.0f, dy = y - 8.0f;
               const float d2 = dx * dx + dy * dy;
               // Four rays through (45, 8): vertical, horizontal and the two diagonals. The
               // diagonals are cut off at a squared distance of 14.
               const bool ray = (std::fabs(dx) < 0.9f && std::fabs(dy) < 5.0f) ||
                                (std::fabs(dy) < 0.9f && std::fabs(dx) < 5.5f) ||
                                (std::fabs(dx - dy) < 1.1f && d2 < 14.0f) || (std::fabs(dx + dy) < 1.1f && d2 < 14.0f);
               return d2 < 7.0f || ray;
           },
           [&](float x, float y) {
               const float dx = x - 45.0f, dy = y - 8.0f;
               // Pale yellow at the core, shading to orange over a squared distance of 2 to 20.
               return MixPaint({255, 252, 220}, {255, 150, 40}, SmoothStep(2.0f, 20.0f, dx * dx + dy * dy));
           });
    return s.Finish();
}

Canvas MakeBody() {
    Sprite s(64, 64);
    // A pool of blood under the figure.
    s.Fill([&](float x, float y) {
               return InEllipse(x, y, 33.0f, 59.0f, 27.0f, 4.2f) ||
                      InEllipse(x, y, 18.0f, 60.0f, 10.0f, 3.5f);
           },
           [&](float x, float y) {
               // Noise maps from about [-1, 1] to [0, 1], mottling the pool between the two reds.
               return MixPaint({120, 24, 22}, {70, 12, 14}, 0.5f + 0.5f * Gradient(x * 0.3f, y * 0.5f, 0, 0, 3101));
           });
    // Legs, the far one darker.
    s.Fill([&](float x, float y) { return SegmentDistance(x, y, 38.0f, 52.0f, 57.0f, 50.0f) < 3.2f; },
           [&](float, float y) { return MixPaint({70, 72, 84}, {44, 46, 56}, SmoothStep(48.0f, 54.0f, y)); });
    s.Fill([&](float x, float y) { return SegmentDistance(x, y, 38.0f, 55.0f, 58.0f, 57.0f) < 3.4f; },
           [&](float, float y) { return MixPaint({88, 90, 104}, {56, 58, 70}, SmoothStep(53.0f, 60.0f, y)); });
    // The feet at the ends of both legs.
    s.Fill([&](float x, float y) { return InEllipse(x, y, 60.0f, 54.5f, 3.2f, 4.5f); },
           [&](float, float) { return Paint{52, 40, 34}; });
    // Torso.
    s.Fill([&](float x, float y) { return InEllipse(x, y, 28.0f, 53.0f, 12.5f, 6.5f); },
           [&](float, float y) { return MixPaint({132, 112, 86}, {84, 70, 56}, SmoothStep(47.0f, 59.0f, y)); });
    // A red spot on the torso.
    s.Fill([&](float x, float y) { return InEllipse(x, y, 27.0f, 52.0f, 3.0f, 2.4f); },
           [&](float, float) { return Paint{130, 26, 24}; });
    // An arm flung up over the head, and the head.
    s.Fill([&](float x, float y) { return SegmentDistance(x, y, 22.0f, 49.0f, 10.0f, 42.0f) < 2.3f; },
           [&](float, float) { return Paint{118, 98, 76}; });
    // The hand at the raised end of the arm.
    s.Fill([&](float x, float y) { return InEllipse(x, y, 8.5f, 41.0f, 2.6f, 2.4f); },
           [&](float, float) { return Paint{200, 166, 140}; });
    s.Fill([&](float x, float y) { return InEllipse(x, y, 12.0f, 53.0f, 5.5f, 5.0f); },
           [&](float x, float y) {
               const float light = SphereLight((x - 12.0f) / 5.5f, (y - 53.0f) / 5.0f);
               Paint skin = MixPaint({130, 100, 86}, {214, 180, 152}, light);
               // Left of x 10.5, the head is mostly hair colour, so the face is the lit right
               // part.
               return x < 10.5f ? MixPaint(skin, {60, 44, 32}, 0.85f) : skin;  // hair
           });
    return s.Finish();
}

Canvas MakeMushroom() {
    Sprite s(64, 64);
    // Stem, flaring toward the ground.
    s.Fill([&](float x, float y) {
               // Half-width 6 down to y 48, growing to 9 at y 63.
               const float half = 6.0f + SmoothStep(48.0f, 63.0f, y) * 3.0f;
               return y > 30.0f && y < 63.5f && std::fabs(x - 32.0f) < half;
           },
           [&](float x, float) { return MixPaint({150, 140, 120}, {240, 234, 218}, SmoothStep(39.0f, 27.0f, x)); });
    // Red cap with white spots.
    const float cx = 32.0f, cy = 36.0f, rx = 28.0f, ry = 24.0f;
    // The ellipse is centred 2 below cy and cut at its centre line, so only the dome is drawn.
    s.Fill([&](float x, float y) { return y < cy + 2.0f && InEllipse(x, y, cx, cy + 2.0f, rx, ry); },
           [&](float x, float y) {
               const float light = SphereLight((x - cx) / rx, (y - cy) / ry);
               Paint c = MixPaint({120, 24, 20}, {226, 58, 40}, light);
               const float spots[6][3] = {{22, 20, 4.2f}, {36, 15, 3.6f}, {46, 27, 3.8f},
                                          {14, 31, 3.0f}, {30, 29, 3.4f}, {52, 35, 2.6f}};
               for (const auto& sp : spots) {
                   const float dx = x - sp[0], dy = y - sp[1];
                   // A spot replaces the red but keeps the same ball lighting, so spots on the
                   // shaded side are greyer.
                   if (dx * dx + dy * dy < sp[2] * sp[2]) c = MixPaint({170, 160, 150}, {250, 246, 236}, light);
               }
               // Only the band from y 36 to 38 lies below cy.
               if (y > cy) c = ScalePaint(c, 0.75f);  // the rim in shadow
               return c;
           });
    return s.Finish();
}

Canvas MakeTuya() {
    Sprite s(64, 64);
    // A short trunk, then a tall narrow cone of dense scale-leaves.
    s.Fill([&](float x, float y) { return y > 56.0f && std::fabs(x - 32.0f) < 2.5f; },
           [&](float, float) { return Paint{92, 66, 46}; });
    auto halfWidth = [](float y) {
        // t runs from 0 at y 1 to 1 at y 58.
        const float t = Clamp((y - 1.0f) / 57.0f, 0.0f, 1.0f);  // 0 at the tip, 1 at the base
        const float round = 1.0f - (1.0f - t) * (1.0f - t);
        // round rises quickly from the tip and then levels off, and the t^4 factor pulls the base
        // in. At y 29.5, t is 0.5, round is 0.75 and the half-width is about 9.1.
        return 12.5f * round * (1.0f - 0.45f * t * t * t * t);
    };
    s.Fill([&](float x, float y) {
               // Noise wobbles the outline by up to about 2.2 pixels on either side.
               const float ragged = 2.2f * Gradient(x * 0.35f, y * 0.35f, 0, 0, 3201);
               return y > 1.0f && y < 59.0f && std::fabs(x - 32.0f) < halfWidth(y) + ragged;
           },
           [&](float x, float y) {
               const float across = (x - 32.0f) / (halfWidth(y) + 1.0f);
               const float clump = 0.5f + 0.5f * Gradient(x * 0.4f, y * 0.25f, 0, 0, 3202);
               // across runs from about -1 on the left to +1 on the right, so the left side is
               // brighter. clump adds patches of light and dark.
               const float light = Clamp(0.55f - 0.45f * across + 0.3f * (clump - 0.5f), 0.0f, 1.0f);
               return MixPaint({30, 70, 40}, {104, 150, 78}, light);
           });
    return s.Finish();
}

Canvas MakeTree(int variant) {
    Sprite s(96, 96);
    // Variant 1 is a birch, and any other value gives the oak.
    const bool birch = variant == 1;
    // Trunk from the ground up into the crown, with a few branches. The
    // crown pictures cover everything above about two thirds of the height.
    struct Limb {
        // A tapered segment from (ax, ay) with radius ra to (bx, by) with radius rb.
        float ax, ay, bx, by, ra, rb;
    };
    const Limb oak[] = {{48, 96, 48, 40, 5.5f, 3.6f}, {48, 52, 30, 26, 2.6f, 1.2f}, {48, 46, 66, 22, 2.6f, 1.2f},
                        {48, 42, 46, 12, 2.8f, 1.2f}, {44, 98, 38, 99, 3.0f, 2.0f}};
    const Limb birchLimbs[] = {{48, 96, 49, 30, 3.6f, 2.0f}, {49, 56, 36, 30, 1.6f, 0.8f},
                               {49, 48, 62, 26, 1.6f, 0.8f}, {49, 34, 48, 8, 1.8f, 0.8f}};
    const Limb* limbs = birch ? birchLimbs : oak;
    // Must match the lengths of the two arrays above: five oak limbs and four birch limbs.
    const int count = birch ? 4 : 5;
    for (int i = 0; i < count; ++i) {
        const Limb l = limbs[i];
        auto radius = [&](float x, float y, float& along) {
            const float vx = l.bx - l.ax, vy = l.by - l.ay;
            // Position of the point's projection along the limb, from 0 at a to 1 at b, used to
            // taper the radius linearly.
            along = Clamp(((x - l.ax) * vx + (y - l.ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
            return Lerp(l.ra, l.rb, along);
        };
        s.Fill([&](float x, float y) {
                   float along;
                   const float r = radius(x, y, along);
                   // The foot flares into roots.
                   const float flare = i == 0 ? SmoothStep(84.0f, 96.0f, y) * 3.0f : 0.0f;
                   return SegmentDistance(x, y, l.ax, l.ay, l.bx, l.by) < r + flare;
               },
               [&](float x, float y) {
                   float along;
                   const float r = radius(x, y, along);
                   const float cx = l.ax + (l.bx - l.ax) * along;
                   // Horizontal offset from the limb's axis at this height, scaled to [-1, 1].
                   // Shading is worked out across x only.
                   const float across = Clamp((x - cx) / (r + 1.0f), -1.0f, 1.0f);
                   const float light = Clamp(0.6f - 0.5f * across, 0.0f, 1.0f);
                   if (birch) {
                       Paint c = MixPaint({150, 150, 140}, {236, 234, 222}, light);
                       // Dark bands of birch bark.
                       const float mark = Gradient(x * 0.3f, y * 0.6f, 0, 0, 3301);
                       // Where the noise passes 0.35, the bark turns dark, giving the birch's
                       // bands.
                       if (mark > 0.35f) c = MixPaint({40, 38, 36}, {80, 76, 70}, light);
                       return c;
                   }
                   // The noise is stretched along y, giving vertical streaks in the oak bark.
                   const float bark = 0.5f + 0.5f * Gradient(x * 0.9f, y * 0.12f, 0, 0, 3302);
                   // The lit bark is pulled up to halfway toward the darkest brown by the streak
                   // noise.
                   return MixPaint(MixPaint({58, 42, 30}, {134, 104, 74}, light), {46, 34, 26}, bark * 0.5f);
               });
    }
    return s.Finish();
}

Canvas MakeLeaves(int variant) {
    Sprite s(96, 96);
    const bool birch = variant == 1;
    // A crown built of round clumps; each clump is lit like a ball, and gaps
    // between clumps let the sky show through.
    const Paint dark = birch ? Paint{70, 110, 40} : Paint{34, 74, 34};
    const Paint light = birch ? Paint{188, 204, 96} : Paint{122, 170, 78};
    const uint32_t seed = birch ? 3401u : 3402u;
    // Birch crowns have more, smaller clumps than oak crowns.
    const int clumps = birch ? 22 : 18;
    for (int i = 0; i < clumps; ++i) {
        // Clumps fill an oval from near the top down to about 70% of the height.
        const float a = Hash01(i, 0, seed) * 2.0f * Pi;
        // The square root spreads centres evenly over the oval's area instead of crowding them at
        // its middle.
        const float d = std::sqrt(Hash01(i, 1, seed));
        const float cx = 48.0f + Cos(a) * d * 30.0f;
        const float cy = 38.0f + Sin(a) * d * 26.0f;
        // Radius from 8 to 13 for birch and from 10.5 to 15.5 for oak.
        const float r = (birch ? 8.0f : 10.5f) + Hash01(i, 2, seed) * 5.0f;
        s.Fill(
            [&](float x, float y) {
                const float dx = x - cx, dy = y - cy;
                // The same noise field is shared by every clump of one crown.
                const float ragged = 2.4f * Gradient(x * 0.45f, y * 0.45f, 0, 0, seed + 7u);
                return dx * dx + dy * dy < (r + ragged) * (r + ragged);
            },
            [&](float x, float y) {
                // Dividing by r + 2 keeps the rim short of the sphere's edge, so clump rims are
                // not fully dark.
                const float shade = SphereLight((x - cx) / (r + 2.0f), (y - cy) / (r + 2.0f));
                const float leaf = Gradient(x * 0.7f, y * 0.7f, 0, 0, seed + 11u);
                // Clumps low in the crown sit in the shade of those above.
                const float height = SmoothStep(70.0f, 20.0f, cy);
                return MixPaint(dark, light, Clamp(shade * (0.55f + 0.45f * height) + 0.25f * leaf, 0.0f, 1.0f));
            });
    }
    // Small holes in the foliage.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            if (s.Opaque(x, y) && Gradient(float(x) * 0.22f, float(y) * 0.22f, 0, 0, seed + 13u) > 0.62f) s.Clear(x, y);
    // Holes are cut only after all clumps are painted, so no later clump refills them.
    return s.Finish();
}

}  // namespace world
