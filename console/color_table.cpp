/*
 * Loads the table that maps each 18-bit colour to a console cell, then turns a frame of pixels
 * into CellBuffer through that table. Each channel becomes a 6-bit index part, either by dropping
 * its low two bits or through the tone curve tables built once at start-up.
 */
#include "console/color_table.h"

#include <cstdio>

#include "console/screen.h"

ConsoleCell ColorTable[ColorTableCells];

bool LoadColorTable(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::printf("Cannot open the colour table %s; build the game data first (make data).\n", path);
        return false;
    }
    // The table is read as raw bytes, 262144 cells of 4 bytes each, straight into the cells.
    const size_t read = std::fread(ColorTable, 1, ColorTableBytes, file);
    std::fclose(file);
    if (read != size_t(ColorTableBytes)) {
        std::printf("The colour table %s is incomplete: %zu of %d bytes; build the game data again (make data).\n",
                    path, read, ColorTableBytes);
        return false;
    }
    return true;
}

// For example, channel 255 gives y = 0, g = 0 and t = -63, so it returns 63; channel 0 gives g ≈
// 63.88 and t ≈ 0.88, which truncates to 0.
int ToneCurve(int channel) {
    const float y = float(255 - channel);
    const float g = y * 314.388f / (y + 1000.0f);
    const float t = g - 63.0f;
    return -int(t);
}

namespace {

// The tone curve of every channel value, already shifted into place in the
// colour index, so the per-pixel work is three loads and two ors.
struct ToneTables {
    int red[256], green[256], blue[256];
    ToneTables() {
        for (int x = 0; x < 256; ++x) {
            const int c = ToneCurve(x);
            red[x] = c << 12;
            green[x] = c << 6;
            blue[x] = c;
        }
    }
};
const ToneTables Tone;

}  // namespace

void ConvertToCells(const Pixel* source, int tone) {
    const int pixels = ScreenWidth * ScreenHeight;
    ConsoleCell* out = CellBuffer;
    if (tone == 0) {
        for (int p = 0; p < pixels; ++p) {
            const Pixel s = source[p];
            // Each channel's top six bits fill its place in the index; for example, a red value of
            // 255 becomes 63 << 12.
            out[p] = ColorTable[(s.red >> 2) << 12 | (s.green >> 2) << 6 | s.blue >> 2];
        }
    } else {
        for (int p = 0; p < pixels; ++p) {
            const Pixel s = source[p];
            out[p] = ColorTable[Tone.red[s.red] | Tone.green[s.green] | Tone.blue[s.blue]];
        }
    }
}
