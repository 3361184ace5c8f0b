#include "tools/world/sky.h"

#include <cmath>

#include "tools/world/key.h"
#include "tools/world/noise.h"
#include "tools/world/world.h"

namespace world {

namespace {

const Colour Zenith = {78, 122, 190};
const Colour Horizon = {168, 186, 204};  // the fog colour: far land meets the sky without a seam
const Colour Haze = {150, 166, 184};
const Colour CloudLight = {244, 244, 246};
const Colour CloudShade = {160, 170, 190};
const Colour FarRange = {146, 162, 184};
const Colour NearRange = {122, 138, 158};
const Colour Sun = {255, 250, 226};

// Where the game shows the sky in the direction of the sky light (far -y),
// as a fraction of the panorama's width.
constexpr float SunAt = 0.6f;

}  // namespace

Canvas MakeSky() {
    Canvas sky(SkyWidth, SkyHeight);
    const int horizon = SkyHeight / 2;
    const float width = float(SkyWidth);
    const float sunX = SunAt * width, sunY = 34.0f;

    // Mountain outlines: two ranges, each a height above the horizon per column.
    float farTop[SkyWidth], nearTop[SkyWidth];
    for (int x = 0; x < SkyWidth; ++x) {
        const float fx = float(x);
        const float a = 1.0f - std::fabs(FractalX(fx, 0.5f, width, 8, 5, 0.5f, 2101));
        const float b = FractalX(fx, 3.5f, width, 4, 4, 0.5f, 2202);
        farTop[x] = float(horizon) - (4.0f + 20.0f * a * a * SmoothStep(-0.3f, 0.3f, b));
        const float c = FractalX(fx, 7.5f, width, 16, 4, 0.55f, 2303);
        nearTop[x] = float(horizon) - (2.0f + 7.0f * (0.5f + 0.5f * c));
    }

    for (int y = 0; y < SkyHeight; ++y)
        for (int x = 0; x < SkyWidth; ++x) {
            const float fx = float(x), fy = float(y);
            Colour col;
            if (y < horizon) {
                const float t = fy / float(horizon);
                col = Mix(Zenith, Horizon, t * t * (0.6f + 0.4f * t));
                // Sun glow: bright toward the sky light's side of the turn.
                float dx = std::fabs(fx - sunX);
                if (dx > width * 0.5f) dx = width - dx;
                const float dy = fy - sunY;
                const float d2 = dx * dx * 0.33f + dy * dy;
                col = Mix(col, {236, 226, 196}, 0.5f / (1.0f + d2 * 0.0015f));

                // Clouds on a plane above: flattened and crowded toward the horizon.
                const float above = float(horizon) - fy;
                const float depth = 9000.0f / (above + 12.0f);
                const float n = FractalX(fx, depth, width, 16, 5, 0.55f, 2404) +
                                0.35f * FractalX(fx, depth * 0.5f, width, 4, 2, 0.5f, 2505);
                const float cover = SmoothStep(0.03f, 0.3f, n);
                if (cover > 0.0f) {
                    // Shaded underneath: the density just below is compared.
                    const float below = FractalX(fx, 9000.0f / (above + 9.0f), width, 16, 5, 0.55f, 2404);
                    const float shade = Clamp(0.55f + (n - below) * 4.0f, 0.0f, 1.0f);
                    Colour cloud = Mix(CloudShade, CloudLight, shade);
                    cloud = Mix(cloud, Horizon, SmoothStep(40.0f, 2.0f, above) * 0.6f);  // distant clouds fade
                    col = Mix(col, cloud, cover * 0.95f);
                }
                if (d2 < 30.0f) col = Mix(col, Sun, SmoothStep(30.0f, 18.0f, d2));
            } else {
                const float t = (fy - float(horizon)) / float(SkyHeight - horizon);
                col = Mix(Horizon, Haze, t * t);
            }
            // Far mountains just above the horizon, paler with distance.
            if (fy >= farTop[x] && y < horizon + 2) {
                const float snow = SmoothStep(farTop[x] + 3.0f, farTop[x], fy) *
                                   SmoothStep(float(horizon) - 10.0f, float(horizon) - 14.0f, farTop[x]);
                col = Mix(FarRange, {206, 214, 226}, snow * 0.8f);
                col = Mix(col, Horizon, SmoothStep(farTop[x], float(horizon) + 1.0f, fy) * 0.35f);
            }
            if (fy >= nearTop[x] && y < horizon + 2) col = Mix(NearRange, Horizon, SmoothStep(nearTop[x], float(horizon) + 2.0f, fy) * 0.45f);
            sky.at(x, y) = {uint8_t(Clamp(col.r, 0.0f, 255.0f)), uint8_t(Clamp(col.g, 0.0f, 255.0f)),
                            uint8_t(Clamp(col.b, 0.0f, 255.0f))};
        }
    return sky;
}

}  // namespace world

void GenerateSky(const GeneratorContext& context) {
    Canvas sky = world::MakeSky();
    world::MakeKeyUnique(sky);
    WriteBmp(context.dataDir + "/background.bmp", sky);
    WritePng(context.previewDir + "/world/sky.png", sky);
}
