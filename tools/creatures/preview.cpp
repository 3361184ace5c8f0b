/*
 * Writes preview PNGs of the generated sprites: one sheet per sprite set laid out row by row by
 * animation, and a strip showing the monsters small, as they might look in the game. The strip
 * takes each monster's first frame of five views plus its corpse, once clear and once half fogged,
 * then maps its pixels to the nearest colour a console cell can show, caching the search by
 * colour.
 */
#include "tools/creatures/preview.h"

#include <algorithm>
#include <unordered_map>

#include "console/palette.h"
#include "tools/creatures/frames.h"
#include "tools/creatures/render.h"
#include "tools/creatures/step.h"

namespace creatures {

namespace {

constexpr Rgb Grass{74, 96, 52};
constexpr Rgb Fog{168, 186, 204};

// The colour a cell can show closest to `c`: a shade glyph mixing two of the
// 16 console colours.
Rgb NearestCellColour(Rgb c) {
    Rgb best{0, 0, 0};
    // −1 marks no candidate yet; the error weighs green most, then red, then blue, and ties keep
    // the first mix found.
    long bestError = -1;
    for (const auto& fg : ConsolePalette)
        for (const auto& bg : ConsolePalette)
            for (const auto& glyph : ShadeGlyphs) {
                const Rgb mix{uint8_t(MixShade(fg.red, bg.red, glyph.coverage)),
                              uint8_t(MixShade(fg.green, bg.green, glyph.coverage)),
                              uint8_t(MixShade(fg.blue, bg.blue, glyph.coverage))};
                const long dr = long(mix.r) - c.r, dg = long(mix.g) - c.g, db = long(mix.b) - c.b;
                const long error = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (bestError < 0 || error < bestError) {
                    bestError = error;
                    best = mix;
                }
            }
    return best;
}

Rgb Blend(Rgb a, Rgb b, double t) {
    return {uint8_t(a.r + (b.r - a.r) * t), uint8_t(a.g + (b.g - a.g) * t), uint8_t(a.b + (b.b - a.b) * t)};
}

}  // namespace

// Nearest neighbour: output x reads source x · oldWidth / newWidth by integer division, so
// shrinking 64 to 30 reads source column 61 for x = 29.
Canvas ScaledNearest(const Canvas& picture, int width, int height) {
    Canvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.at(x, y) = picture.at(x * picture.width / width, y * picture.height / height);
    return out;
}

void WriteCreatureSheet(const std::string& path, const std::vector<Canvas>& pictures, int set) {
    int columns = 1;
    // Columns fit the longest animation: 4 for monsters, 6 for hands.
    for (int a = 0; a < AnimationCount; ++a) columns = std::max(columns, FrameCounts[set][a]);
    std::vector<Canvas> cells;
    size_t next = 0;
    const Canvas blank(pictures.front().width, pictures.front().height, {40, 40, 48});
    for (int a = 0; a < AnimationCount; ++a) {
        for (int f = 0; f < columns; ++f) {
            // Pictures are taken in order, animation by animation; short rows are padded with
            // blank cells, as is every cell once the pictures run out.
            if (f < FrameCounts[set][a] && next < pictures.size()) cells.push_back(OnBackdrop(pictures[next++], Grass));
            else cells.push_back(blank);
        }
    }
    std::vector<const Canvas*> list;
    for (const auto& c : cells) list.push_back(&c);
    WritePng(path, ContactSheet(list, columns, set == HandSet ? 2 : 3));
}

void WriteGameViewPreview(const std::string& path, const std::vector<std::vector<Canvas>>& pictures) {
    const int size = 30, gap = 4;
    const int views[] = {0, 1, 2, 4, 6};
    // Cells per creature: five views and the corpse.
    const int perCreature = int(std::size(views)) + 1;  // + the corpse
    // The left half holds each creature clear and the right half the same cells half fogged, one
    // row per monster set.
    Canvas strip(2 * perCreature * (size + gap) + gap, HandSet * (size + gap) + gap, Grass);
    for (int set = 0; set < HandSet; ++set) {
        for (int v = 0; v < perCreature; ++v) {
            // Frame 0 of a view, or the corpse (the last frame of the death).
            int index = 0;
            const int animation = v < perCreature - 1 ? views[v] : DeathAnimation;
            // Pictures are one flat list in animation order, so view 4 of a monster is index 4 × 4
            // = 16 and its corpse is 8 × 4 + 3 = 35.
            for (int a = 0; a < animation; ++a) index += FrameCounts[set][a];
            if (animation == DeathAnimation) index += FrameCounts[set][DeathAnimation] - 1;
            const Canvas& sprite = pictures[set][index];
            const Canvas small = ScaledNearest(sprite, size, size);
            for (int row = 0; row < 2; ++row) {
                const double fog = row == 0 ? 0.0 : 0.5;
                const int ox = gap + (row * perCreature + v) * (size + gap), oy = gap + set * (size + gap);
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        const Rgb p = small.at(x, y);
                        const Rgb ground = Blend(Grass, Fog, fog);
                        // Key pixels become the ground, fogged the same as the sprite.
                        strip.at(ox + x, oy + y) = p == SpriteKey ? ground : Blend(p, Fog, fog);
                    }
            }
        }
    }
    std::unordered_map<uint32_t, Rgb> seen;
    for (auto& p : strip.pixels) {
        // Packs the colour into one key so each distinct colour goes through the palette search
        // once.
        const uint32_t key = p.r | p.g << 8 | uint32_t(p.b) << 16;
        auto found = seen.find(key);
        // On a miss the search result is stored in the map and used in the same step.
        p = found != seen.end() ? found->second : (seen[key] = NearestCellColour(p));
    }
    const Canvas* one[] = {&strip};
    WritePng(path, ContactSheet({one[0]}, 1, 3));
}

}  // namespace creatures
