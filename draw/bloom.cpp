// Bloom: a bright pass, two in-place halvings to a quarter-size image in the
// top-left of BloomBuffer, then that image spread back over the screen.
#include <cstdint>

#include "console/screen.h"
#include "draw/truncate.h"
#include "draw/effects.h"
#include "shell/config.h"

namespace {

uint8_t Saturate(int v) { return uint8_t(v < 255 ? v : 255); }

// Each pixel (r, c) of the rows x columns top-left block becomes the sum of the
// 2 x 2 block at (2r, 2c). Writes trail the reads, so it works in place.
void Halve(int rows, int columns) {
    const int width = ScreenWidth;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Pixel& a = BloomBuffer[2 * r * width + 2 * c];
            const Pixel& b = BloomBuffer[2 * r * width + 2 * c + 1];
            const Pixel& d = BloomBuffer[(2 * r + 1) * width + 2 * c];
            const Pixel& e = BloomBuffer[(2 * r + 1) * width + 2 * c + 1];
            Pixel sum;
            sum.blue = Saturate(a.blue + b.blue + d.blue + e.blue);
            sum.green = Saturate(a.green + b.green + d.green + e.green);
            sum.red = Saturate(a.red + b.red + d.red + e.red);
            sum.spare = BloomBuffer[r * width + c].spare;
            BloomBuffer[r * width + c] = sum;
        }
    }
}

}  // namespace

uint32_t SampleBloom(float x, float y) {
    const int ix = TruncateToInt(x), iy = TruncateToInt(y);
    const float fx = x - float(ix), fy = y - float(iy);
    // On screens one pixel wide or high the right or lower neighbour can fall
    // past the end of the buffer; its weight is then 0, so reading the last
    // pixel instead gives the same colour.
    const int64_t last = int64_t(ScreenWidth) * ScreenHeight - 1;
    auto at = [last](int64_t row, int64_t column) -> const Pixel& {
        int64_t index = row * ScreenWidth + column;
        if (index > last) index = last;
        if (index < 0) index = 0;
        return BloomBuffer[index];
    };
    const Pixel& p00 = at(iy, ix);
    const Pixel& p01 = at(iy, ix + 1);
    const Pixel& p10 = at(iy + 1, ix);
    const Pixel& p11 = at(iy + 1, ix + 1);
    const float w00 = (1.0f - fx) * (1.0f - fy);
    const float w01 = fx * (1.0f - fy);
    const float w10 = (1.0f - fx) * fy;
    const float w11 = fx * fy;
    auto blend = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) -> uint32_t {
        return uint32_t(TruncateToInt(float(a) * w00 + float(b) * w01 + float(c) * w10 + float(d) * w11)) & 0xFFu;
    };
    const uint32_t blue = blend(p00.blue, p01.blue, p10.blue, p11.blue);
    const uint32_t green = blend(p00.green, p01.green, p10.green, p11.green);
    const uint32_t red = blend(p00.red, p01.red, p10.red, p11.red);
    return blue | green << 8 | red << 16;
}

void ApplyBloom() {
    const int width = ScreenWidth, height = ScreenHeight;
    const int pixels = width * height;
    const int threshold = Settings.L_Bloom_Threshold;
    const float high = Settings.L_Bloom_High, low = Settings.L_Bloom_Low;
    for (int i = 0; i < pixels; ++i) {
        const Pixel& source = FinalBuffer[i];
        const int a = (source.red + source.green + source.blue) / 3;
        int v = TruncateToInt(float(a) * (a < threshold ? low : high));
        if (v > 255) v = 255;
        Pixel& bright = BloomBuffer[i];
        bright.blue = bright.green = bright.red = uint8_t(v);
    }
    Halve(height / 2, width / 2);
    Halve(height / 4, width / 4);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const uint32_t e = SampleBloom(float(column) * 0.25f, float(row) * 0.25f);
            Pixel& out = FinalBuffer[row * width + column];
            out.blue = Saturate(out.blue + int(e & 0xFF));
            out.green = Saturate(out.green + int(e >> 8 & 0xFF));
            out.red = Saturate(out.red + int(e >> 16 & 0xFF));
        }
    }
}
