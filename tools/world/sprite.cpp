/*
 * Sprite keeps a float colour and an opacity flag per pixel. Put makes a transparent pixel opaque
 * only when at least half of it is covered, and blends any later paint over an opaque pixel by
 * coverage. Finish works on copies of both buffers: it plugs lone holes, clamps colours to bytes
 * and passes the opacity mask to ApplyKey. MixPaint and ScalePaint work channel by channel.
 */
#include "tools/world/sprite.h"

#include "tools/world/key.h"
#include "tools/world/noise.h"

namespace world {

Paint MixPaint(Paint a, Paint b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)}; }
Paint ScalePaint(Paint a, float k) { return {a.r * k, a.g * k, a.b * k}; }

Sprite::Sprite(int width, int height)
    : width_(width), height_(height), colour_(size_t(width) * height, Paint{0, 0, 0}),
      opaque_(size_t(width) * height, 0) {}

void Sprite::Put(int x, int y, Paint colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = size_t(y) * width_ + x;
    // A coverage of 0.25 moves an opaque pixel a quarter of the way toward the new colour; a
    // transparent pixel with coverage under 0.5 is left untouched.
    if (opaque_[i]) {
        colour_[i] = MixPaint(colour_[i], colour, Clamp(coverage, 0.0f, 1.0f));
    } else if (coverage >= 0.5f) {
        colour_[i] = colour;
        opaque_[i] = 1;
    }
}

Canvas Sprite::Finish() const {
    // A lone transparent pixel inside a shape reads as a speck, not a gap:
    // fill it with the colour of the pixel above.
    std::vector<uint8_t> opaque = opaque_;
    std::vector<Paint> colour = colour_;
    // Border rows and columns are skipped so that all four neighbours exist. The test reads the
    // original opaque_, so a pixel plugged in this pass never counts as a neighbour of another
    // hole.
    for (int y = 1; y + 1 < height_; ++y)
        for (int x = 1; x + 1 < width_; ++x) {
            const size_t i = size_t(y) * width_ + x;
            if (!opaque_[i] && opaque_[i - 1] && opaque_[i + 1] && opaque_[i - width_] && opaque_[i + width_]) {
                opaque[i] = 1;
                colour[i] = colour_[i - width_];
            }
        }
    Canvas out(width_, height_);
    for (size_t i = 0; i < colour.size(); ++i) {
        const Paint& p = colour[i];
        // Clamping first keeps values such as 300 or -5 inside the byte range before conversion.
        out.pixels[i] = {uint8_t(Clamp(p.r, 0.0f, 255.0f)), uint8_t(Clamp(p.g, 0.0f, 255.0f)),
                         uint8_t(Clamp(p.b, 0.0f, 255.0f))};
    }
    ApplyKey(out, opaque);
    return out;
}

}  // namespace world
