// A colour pixel of the screen buffers and pictures in memory:
// 4 bytes blue, green, red, spare. Packed colours are blue | green << 8 | red << 16.
#pragma once
#include <cstdint>

struct Pixel {
    uint8_t blue, green, red, spare;
};
static_assert(sizeof(Pixel) == 4, "a colour pixel is 4 bytes");
