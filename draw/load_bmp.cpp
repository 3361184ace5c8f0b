// Picture loading. The file is read whole in one block and addressed in place;
// before anything draws from it, the header is checked so that every row the
// drawing code can address lies inside the block.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "draw/image.h"
#include "shell/fatal.h"

namespace {

// Size of the file header plus the 40-byte info header: the fields read below
// all lie inside it.
constexpr long BmpHeaderBytes = 54;

uint32_t ReadU32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint16_t ReadU16(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

// Every rejection names the file; FatalError restores the terminal and exits.
void CheckHeader(const char* path, const uint8_t* file, long size) {
    if (size < BmpHeaderBytes || file[0] != 'B' || file[1] != 'M')
        FatalError("Picture %s is not a BMP file", path);
    const uint16_t bitsPerPixel = ReadU16(file + 28);
    const uint32_t compression = ReadU32(file + 30);
    if (bitsPerPixel != 24 || compression != 0)
        FatalError("Picture %s is not a 24-bit uncompressed BMP (%u bits per pixel, compression %u)", path,
                   unsigned(bitsPerPixel), unsigned(compression));
    const int32_t width = int32_t(ReadU32(file + 18));
    const int32_t height = int32_t(ReadU32(file + 22));
    if (width <= 0 || height <= 0)
        FatalError("Picture %s must be stored bottom-up with a positive width and height (it is %d x %d)", path,
                   int(width), int(height));
    const int64_t offset = ReadU32(file + 10);
    const int64_t stride = (3 * int64_t(width) + 3) / 4 * 4;
    if (offset < BmpHeaderBytes)
        FatalError("Picture %s puts its pixels inside its header (offset %lld)", path, static_cast<long long>(offset));
    // Divided rather than multiplied: stride x height can pass 64 bits.
    if (offset > size || stride > INT32_MAX || stride > size - offset ||
        height > (size - offset) / stride)
        FatalError("Picture %s is shorter than its header says (%ld bytes; %d x %d pixels at offset %lld)", path,
                   size, int(width), int(height), static_cast<long long>(offset));
}

}  // namespace

Image* LoadBmp(const char* path) {
    Image* image = new Image();
    std::FILE* stream = std::fopen(path, "rb");
    if (!stream) FatalError("Cannot open picture %s", path);
    long size = -1;
    if (std::fseek(stream, 0, SEEK_END) == 0) size = std::ftell(stream);
    if (size < 0 || std::fseek(stream, 0, SEEK_SET) != 0) FatalError("Cannot read picture %s", path);
    // Checked before allocating so that a tiny file never leaves header reads
    // past its end.
    if (size < BmpHeaderBytes) FatalError("Picture %s is not a BMP file", path);
    uint8_t* file = new (std::nothrow) uint8_t[size];
    if (!file) FatalError("Picture %s does not fit in memory (%ld bytes)", path, size);
    if (std::fread(file, 1, size_t(size), stream) != size_t(size)) FatalError("Cannot read picture %s", path);
    std::fclose(stream);

    CheckHeader(path, file, size);
    image->width = int32_t(ReadU32(file + 18));
    image->height = int32_t(ReadU32(file + 22));
    image->stride = int32_t((3 * int64_t(image->width) + 3) / 4 * 4);  // checked to fit
    image->file = file;
    image->pixels = file + ReadU32(file + 10);
    return image;
}

void FormatShort(char* buffer, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, 100, format, args);
    va_end(args);
}
