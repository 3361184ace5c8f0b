// Cell conversion of a whole 240 x 130 frame, plain and through the tone curve.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/bench.h"
#include "console/color_table.h"
#include "console/screen.h"

namespace {

void BenchConvertCells() {
    constexpr int Width = 240, Height = 130;
    // The real table when the data is there; the lookups cost the same either way.
    const char* const path = GLOOMWAKE_SOURCE_DIR "/data/color.obu";
    if (!std::filesystem::exists(path) || !LoadColorTable(path))
        for (int i = 0; i < ColorTableCells; ++i) ColorTable[i] = {0xB1, 0, uint16_t(i & 255)};

    // A frame with smooth shading and grain, like a lit landscape.
    std::vector<Pixel> frame(Width * Height);
    unsigned noise = 12345;
    for (int r = 0; r < Height; ++r)
        for (int c = 0; c < Width; ++c) {
            noise = noise * 1103515245u + 12345u;
            const int grain = int(noise >> 16 & 15);
            frame[r * Width + c] = {uint8_t(40 + r + grain), uint8_t(c + grain), uint8_t(255 - c + r / 2), 0};
        }
    ResizeScreen(Width, Height);

    for (int tone : {0, 1}) {
        const double ms = MedianMilliseconds(2000, [&](int) { ConvertToCells(frame.data(), tone); });
        Report(tone ? "convert.cells.tone.240x130" : "convert.cells.plain.240x130", ms, "ms");
    }
}

BenchRegistration convertCells("convert.cells", BenchConvertCells);

}  // namespace
