#include "tools/world/landscape_colour.h"

#include <algorithm>
#include <cmath>

#include "tools/world/coarse_field.h"
#include "tools/world/landscape_shape.h"
#include "tools/world/noise.h"
#include "tools/world/world.h"

namespace world {

namespace {

Colour Scale(Colour a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// Ground colours. The game multiplies them by 0.6 to 1.3 for light, so they
// sit in the middle of the range and are not too saturated.
// Under water only the tint the game makes of these shows: light beds give
// clear shallows, darker ones deep water.
const Colour LakeBed = {230, 250, 236};
const Colour DeepBed = {70, 130, 170};
const Colour Sand = {196, 182, 134};
const Colour Grass = {104, 150, 68};
const Colour LushGrass = {88, 140, 60};
const Colour Meadow = {136, 160, 76};
const Colour DryGrass = {150, 150, 92};
const Colour ForestFloor = {84, 104, 56};
const Colour Needles = {112, 96, 62};
const Colour Earth = {124, 104, 78};
const Colour Rock = {128, 122, 114};
const Colour DarkRock = {98, 94, 90};
const Colour AlpineGrass = {124, 132, 88};
const Colour Snow = {226, 230, 238};

const Colour Flowers[4] = {{214, 198, 84}, {220, 220, 210}, {168, 118, 170}, {200, 100, 80}};

}  // namespace

Canvas MakeLandColours(const std::vector<uint8_t>& heights) {
    const float size = float(MapSize);
    Canvas out(MapSize, MapSize);
    const std::vector<float> patchField =
        CoarseField([&](float r, float c) { return Fractal(r, c, size, 16, 4, 0.55f, 1111); });
    const std::vector<float> broadField =
        CoarseField([&](float r, float c) { return Fractal(r, c, size, 4, 2, 0.5f, 1212); });
    for (int r = 0; r < MapSize; ++r)
        for (int c = 0; c < MapSize; ++c) {
            const float h = float(HeightAt(heights, r, c));
            const float dr = float(HeightAt(heights, r + 1, c) - HeightAt(heights, r - 1, c)) * 0.5f;
            const float dc = float(HeightAt(heights, r, c + 1) - HeightAt(heights, r, c - 1)) * 0.5f;
            const float slope = std::sqrt(dr * dr + dc * dc);
            // Hollows are a little darker, crests a little lighter.
            const float around = float(HeightAt(heights, r + 3, c) + HeightAt(heights, r - 3, c) +
                                       HeightAt(heights, r, c + 3) + HeightAt(heights, r, c - 3)) * 0.25f;
            const float crest = Clamp((h - around) * 0.03f, -0.12f, 0.1f);

            const float fr = float(r), fc = float(c);
            const float patches = patchField[size_t(r) * MapSize + c];  // meadows and woods
            const float broad = broadField[size_t(r) * MapSize + c];      // large-scale hue
            const float fine = Gradient(fr * 0.25f, fc * 0.25f, 512, 512, 1313);
            const float mottle = Gradient(fr * 0.0625f, fc * 0.0625f, 128, 128, 1818) +
                                 0.5f * Gradient(fr * 0.125f, fc * 0.125f, 256, 256, 1919);
            const float grain = Hash01(r, c, 1414) - 0.5f;
            const float edge = 4.0f * Gradient(fr * 0.0625f, fc * 0.0625f, 128, 128, 1515);  // ragged borders

            Colour col;
            if (h < float(WaterByte)) {
                const float depth = Clamp((float(WaterByte) - h) / 16.0f, 0.0f, 1.0f);
                col = Mix(LakeBed, DeepBed, depth);
            } else {
                // Grass of the lowlands: lush in hollows, meadow on open land,
                // woods with a darker floor where the patch noise is low.
                Colour ground = Mix(Grass, LushGrass, Clamp(0.5f - broad * 1.5f + mottle * 0.6f, 0.0f, 1.0f));
                ground = Mix(ground, DryGrass, Clamp(mottle - 0.35f, 0.0f, 1.0f));
                ground = Mix(ground, Meadow, SmoothStep(0.05f, 0.3f, patches + 0.1f * fine));
                const float wood = SmoothStep(-0.12f, -0.24f, patches + 0.08f * fine);
                ground = Mix(ground, Mix(ForestFloor, Needles, Clamp(0.5f + fine, 0.0f, 1.0f)), wood);
                // Higher up the grass turns dry, then alpine.
                ground = Mix(ground, DryGrass, SmoothStep(110.0f, 150.0f, h + edge) * 0.7f);
                ground = Mix(ground, AlpineGrass, SmoothStep(150.0f, 185.0f, h + edge));
                // Flowers in the meadows: single cells of colour.
                const uint32_t flower = Hash(r, c, 1616);
                if (h < 120.0f && patches > 0.12f && (flower & 63u) == 0u) ground = Flowers[(flower >> 6) & 3u];

                // Beaches along the water.
                const float sandLine = float(WaterByte) + 2.0f + edge * 0.4f;
                col = Mix(ground, Sand, SmoothStep(sandLine + 1.5f, sandLine - 1.0f, h) * (slope < 3.0f ? 1.0f : 0.3f));

                // Bare earth and rock on steep slopes, banded like layered stone.
                const float band = 0.5f + 0.5f * Gradient(h * 0.2f, fc * (16.0f / 2048.0f), 0, 16, 1717);
                const Colour stone = Mix(Rock, DarkRock, band);
                col = Mix(col, Earth, SmoothStep(1.6f, 2.4f, slope + fine * 0.4f) * 0.6f);
                col = Mix(col, stone, SmoothStep(2.2f, 3.4f, slope + fine * 0.5f));
                col = Mix(col, stone, SmoothStep(185.0f, 210.0f, h + edge * 2.0f));

                // Snow caps above about 200, thinner on steep rock.
                const float snowLine = 205.0f + edge * 2.5f + slope * 4.0f;
                col = Mix(col, Snow, SmoothStep(snowLine, snowLine + 8.0f, h));
            }
            col = Scale(col, 1.0f + crest + 0.05f * fine + 0.08f * mottle + 0.12f * grain);
            out.at(c, r) = {uint8_t(Clamp(col.r, 0.0f, 255.0f)), uint8_t(Clamp(col.g, 0.0f, 255.0f)),
                            uint8_t(Clamp(col.b, 0.0f, 255.0f))};
        }
    return out;
}

}  // namespace world
