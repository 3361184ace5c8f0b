// An RGB picture in memory for the data generator, top row first, and the
// writers that turn it into the game's BMP files and into PNG previews.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major, row 0 on top

    Canvas() = default;
    Canvas(int w, int h, Rgb fill = {0, 0, 0}) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// 24-bit uncompressed bottom-up BMP (BITMAPINFOHEADER, rows padded to 4 bytes).
// Creates missing parent folders. Throws std::runtime_error on failure.
void WriteBmp(const std::string& path, const Canvas& canvas);

// PNG for reviewing pictures by eye.
void WritePng(const std::string& path, const Canvas& canvas);

// Lays pictures out in a grid on a dark background, each scaled up by an
// integer factor so small sprites can be judged; labels are not drawn.
Canvas ContactSheet(const std::vector<const Canvas*>& pictures, int columns, int scale,
                    Rgb background = {40, 40, 48});
