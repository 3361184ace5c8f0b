// The eleven explosion pictures: a white flash, a fireball that swells and
// cools from yellow through orange to red, then dark smoke that rises and
// breaks apart. The bottom edge of each picture sits at the bomb.
#include <cmath>
#include <string>
#include <vector>

#include "tools/canvas.h"
#include "tools/world/noise.h"
#include "tools/world/sprite.h"
#include "tools/world/world.h"

namespace world {

constexpr int ExplosionFrames = 11;

namespace {

// Colour of burning gas by heat: 1 white-hot, 0 cold smoke.
Paint Heat(float h) {
    const Paint ramp[6] = {{70, 68, 66}, {118, 72, 48}, {214, 86, 32}, {250, 156, 44}, {255, 226, 116}, {255, 252, 226}};
    const float t = Clamp(h, 0.0f, 1.0f) * 5.0f;
    const int i = t >= 5.0f ? 4 : int(t);
    return MixPaint(ramp[i], ramp[i + 1], t - float(i));
}

}  // namespace

Canvas MakeExplosionFrame(int frame) {
    const int size = 64;
    Sprite s(size, size);
    const float t = float(frame) / float(ExplosionFrames - 1);  // 0 .. 1 over the explosion
    // Radius grows fast, then slowly; the ball lifts off the ground as it cools.
    const float grow = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const float radius = 9.0f + 20.0f * grow;
    const float cx = 32.0f;
    const float cy = 63.0f - radius * 0.85f - 10.0f * t * t;
    const float heat = 1.15f - 1.25f * t;  // heat of the centre
    const uint32_t seed = 4100u + uint32_t(frame);
    const float breakUp = SmoothStep(0.5f, 1.0f, t) * 0.55f;

    s.Fill(
        [&](float x, float y) {
            const float dx = (x - cx) / radius, dy = (y - cy) / (radius * 0.92f);
            const float d = std::sqrt(dx * dx + dy * dy);
            // Billowing edge, and holes opening as the smoke thins.
            const float billow = 0.28f * Fractal(x + float(frame) * 3.0f, y + float(frame) * 5.0f, 64.0f, 4, 3, 0.5f, 4000);
            return 1.0f - d + billow > breakUp;
        },
        [&](float x, float y) {
            const float dx = (x - cx) / radius, dy = (y - cy) / radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float swirl = Fractal(x * 1.3f, y * 1.3f - float(frame) * 4.0f, 64.0f, 4, 3, 0.55f, seed);
            // Hotter inside and below, cooler at the rim and at the top.
            float h = heat * (1.1f - 0.75f * d) + 0.25f * swirl + 0.12f * dy;
            if (t > 0.55f) h -= 0.2f * (1.0f - d);  // late: the core burns out first
            // Cold smoke: billows lit from above, darker underneath.
            const float lit = Clamp(0.5f + 0.6f * swirl - 0.5f * dy, 0.0f, 1.0f);
            const Paint smoke = MixPaint({48, 46, 46}, {134, 128, 122}, lit);
            return MixPaint(smoke, Heat(h), SmoothStep(0.0f, 0.35f, h));
        });

    // Sparks and flying debris in the first frames.
    if (frame <= 4) {
        for (int i = 0; i < 14; ++i) {
            const float a = Hash01(i, 0, 4200) * Pi;  // upward half-turn
            const float reach = radius * (1.1f + 0.8f * Hash01(i, 1, 4200)) * (0.6f + 0.4f * float(frame));
            const float px = Clamp(cx + Cos(a) * reach * 0.9f, 3.0f, 60.0f);
            const float py = Clamp(cy - Sin(a) * reach * 0.8f, 3.0f, 60.0f);
            s.Fill([&](float x, float y) { return (x - px) * (x - px) + (y - py) * (y - py) < 2.2f; },
                   [&](float, float) { return frame < 3 ? Paint{255, 240, 170} : Paint{230, 120, 40}; });
        }
    }
    return s.Finish();
}

}  // namespace world

void GenerateExplosion(const GeneratorContext& context) {
    std::vector<Canvas> frames;
    for (int f = 0; f < world::ExplosionFrames; ++f) {
        frames.push_back(world::MakeExplosionFrame(f));
        WriteBmp(context.dataDir + "/boom/" + std::to_string(f + 1) + ".bmp", frames.back());
    }
    std::vector<const Canvas*> sheet;
    for (const Canvas& c : frames) sheet.push_back(&c);
    WritePng(context.previewDir + "/world/explosion.png", ContactSheet(sheet, 6, 2));
}
