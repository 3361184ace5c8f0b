/*
 * Turns an in-memory Canvas into files and composite pictures. WriteBmp builds a whole 24-bit BMP
 * in one byte buffer, the header followed by bottom-up padded rows, and writes it in a single
 * call. WritePng hands the top-down rows to libpng's simplified write API. Both create missing
 * parent folders through MakeParent first and report failure with std::runtime_error. ContactSheet
 * writes no file; it only copies pixels into a new Canvas, which can then go to either writer.
 */
#include "tools/canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

// Stores value least significant byte first at out[at..at+3], the byte order BMP headers use; out
// must already reach that far.
void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

void PutLe16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}

// A bare file name has an empty parent and skips creation; std::filesystem::create_directories
// throws on failure rather than returning an error.
void MakeParent(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

}  // namespace

void WriteBmp(const std::string& path, const Canvas& canvas) {
    // Each row is padded up to a multiple of 4 bytes, e.g. width 5 gives 15 bytes and (15 + 3) / 4
    // * 4 = 16.
    const uint32_t stride = (uint32_t(canvas.width) * 3 + 3) / 4 * 4;
    // The 14-byte file header plus the 40-byte info header; pixel data starts right after them.
    const uint32_t dataOffset = 54;
    const uint32_t imageBytes = stride * uint32_t(canvas.height);
    std::vector<uint8_t> out(dataOffset + imageBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLe32(out, 2, dataOffset + imageBytes);
    PutLe32(out, 10, dataOffset);
    PutLe32(out, 14, 40);
    PutLe32(out, 18, uint32_t(canvas.width));
    // A positive height marks the rows as stored bottom-up, which the copy loop below follows.
    PutLe32(out, 22, uint32_t(canvas.height));
    PutLe16(out, 26, 1);
    PutLe16(out, 28, 24);
    // Compression 0 means uncompressed; offsets 38 and 42 are the resolution fields.
    PutLe32(out, 30, 0);
    PutLe32(out, 34, imageBytes);
    PutLe32(out, 38, 2835);
    PutLe32(out, 42, 2835);
    for (int row = 0; row < canvas.height; ++row) {
        // Stored row 0 is the bottom row of the picture.
        uint8_t* dst = out.data() + dataOffset + size_t(canvas.height - 1 - row) * stride;
        for (int x = 0; x < canvas.width; ++x) {
            const Rgb& p = canvas.at(x, row);
            // BMP stores each pixel as blue, green, red.
            dst[3 * x] = p.b;
            dst[3 * x + 1] = p.g;
            dst[3 * x + 2] = p.r;
        }
    }
    MakeParent(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    size_t written = std::fwrite(out.data(), 1, out.size(), f);
    // fclose is checked as well, since buffered data may only fail to reach the file when it is
    // flushed.
    if (std::fclose(f) != 0 || written != out.size()) throw std::runtime_error("cannot write " + path);
}

void WritePng(const std::string& path, const Canvas& canvas) {
    MakeParent(path);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(canvas.width);
    image.height = uint32_t(canvas.height);
    image.format = PNG_FORMAT_RGB;
    // The row stride is width * 3 bytes and no colormap is given; on failure libpng's message is
    // appended to the error.
    if (!png_image_write_to_file(&image, path.c_str(), 0, canvas.pixels.data(), canvas.width * 3, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
}

Canvas ContactSheet(const std::vector<const Canvas*>& pictures, int columns, int scale, Rgb background) {
    if (pictures.empty()) return Canvas(1, 1, background);
    int cellW = 0, cellH = 0;
    for (const Canvas* p : pictures) {
        // Every cell takes the largest scaled size, so a smaller picture sits at the top left of
        // its cell with background around it.
        cellW = std::max(cellW, p->width * scale);
        cellH = std::max(cellH, p->height * scale);
    }
    const int pad = 4;
    // Rows round up, e.g. 5 pictures in 3 columns give (5 + 2) / 3 = 2 rows.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    Canvas sheet(columns * (cellW + pad) + pad, rows * (cellH + pad) + pad, background);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& p = *pictures[i];
        const int ox = pad + int(i % columns) * (cellW + pad);
        const int oy = pad + int(i / columns) * (cellH + pad);
        // Nearest-neighbour enlargement: because x / scale truncates, each source pixel fills a
        // scale x scale block.
        for (int y = 0; y < p.height * scale; ++y)
            for (int x = 0; x < p.width * scale; ++x) sheet.at(ox + x, oy + y) = p.at(x / scale, y / scale);
    }
    return sheet;
}
