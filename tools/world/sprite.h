// Painting sprites: shapes are filled where a test says a point is inside,
// with a colour function, sampled a few times per pixel so the edges are
// clean. A pixel becomes opaque once at least half of it is covered; later
// shapes blend over opaque pixels by how much of the pixel they cover.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/canvas.h"

namespace world {

struct Paint {
    float r, g, b;
};
Paint MixPaint(Paint a, Paint b, float t);
Paint ScalePaint(Paint a, float k);

class Sprite {
public:
    Sprite(int width, int height);

    template <class Inside, class Shade>
    void Fill(Inside inside, Shade shade) {
        constexpr int N = 3;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                int hits = 0;
                for (int sy = 0; sy < N; ++sy)
                    for (int sx = 0; sx < N; ++sx)
                        if (inside(float(x) + (float(sx) + 0.5f) / N, float(y) + (float(sy) + 0.5f) / N)) ++hits;
                if (hits == 0) continue;
                Put(x, y, shade(float(x) + 0.5f, float(y) + 0.5f), float(hits) / float(N * N));
            }
    }

    // Sets one pixel with coverage 0..1.
    void Put(int x, int y, Paint colour, float coverage);
    bool Opaque(int x, int y) const { return opaque_[size_t(y) * width_ + x] != 0; }
    void Clear(int x, int y) { opaque_[size_t(y) * width_ + x] = 0; }

    // The finished picture with the colour key in every transparent pixel.
    Canvas Finish() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    std::vector<Paint> colour_;
    std::vector<uint8_t> opaque_;
};

}  // namespace world
