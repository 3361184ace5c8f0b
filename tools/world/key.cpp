/*
 * Prepares pictures for the game's colour key. ApplyKey paints masked-out sprite pixels with
 * KeyColour and moves opaque pixels off that colour. MakeKeyUnique gives a whole picture's
 * bottom-left pixel a colour found nowhere else in it.
 */
#include "tools/world/key.h"

#include <algorithm>
#include <stdexcept>

namespace world {

void ApplyKey(Canvas& picture, const std::vector<uint8_t>& opaque) {
    // Row height - 1, column 0: the bottom-left pixel, which is the key the game reads.
    if (opaque[size_t(picture.height - 1) * picture.width] != 0)
        throw std::runtime_error("sprite's bottom-left pixel is opaque");
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        Rgb& p = picture.pixels[i];
        if (!opaque[i]) p = KeyColour;
        else if (p == KeyColour) p.r = 254;
    }
}

void MakeKeyUnique(Canvas& picture) {
    // One flag per 24-bit colour, 16 MiB.
    std::vector<uint8_t> used(1 << 24, 0);
    const size_t corner = size_t(picture.height - 1) * picture.width;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        // The corner itself is skipped, so its present colour still counts as free if nothing else
        // uses it.
        if (i == corner) continue;
        const Rgb& p = picture.pixels[i];
        used[size_t(p.r) << 16 | size_t(p.g) << 8 | p.b] = 1;
    }
    Rgb& key = picture.pixels[corner];
    // Try colours ever further from the original, one channel at a time.
    for (int step = 0; step < 256; ++step)
        for (int channel = 0; channel < 3; ++channel)
            for (int sign = -1; sign <= 1; sign += 2) {
                // Step 0 tries the unchanged colour. For a key {10, 20, 30}, step 1 then tries {9,
                // 20, 30}, {11, 20, 30}, {10, 19, 30} and so on.
                Rgb c = key;
                uint8_t& v = channel == 0 ? c.r : (channel == 1 ? c.g : c.b);
                const int nv = int(v) + sign * step;
                if (nv < 0 || nv > 255) continue;
                v = uint8_t(nv);
                if (!used[size_t(c.r) << 16 | size_t(c.g) << 8 | c.b]) {
                    key = c;
                    return;
                }
            }
    throw std::runtime_error("no free colour for the key");
}

}  // namespace world
