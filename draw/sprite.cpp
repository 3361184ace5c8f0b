// The sprite blitter: scaled, colour-keyed, depth-tested pictures written into
// all four geometry buffers the way the terrain renderer writes them.
#include "draw/sprite.h"

#include <algorithm>
#include <cstdint>

#include "console/screen.h"

void BlitImage(const Image* image, int srcX, int srcY, int srcW, int srcH, int dstX, int dstY, int dstW, int dstH,
               float depth, Vec4 position, Vec4 normal) {
    if (dstH < 1) return;
    const uint8_t* key = image->pixels;
    const uint8_t keyBlue = key[0], keyGreen = key[1], keyRed = key[2];
    const Vec4 storedNormal = {-normal.x, -normal.y, -normal.z, 0.0f};
    for (int j = 0; j < dstH; ++j) {
        const int r = srcY + int(int64_t(j) * srcH / dstH);
        const uint8_t* row = image->pixels + int64_t(image->height - 1 - r) * image->stride;
        const int rowStart = (dstY + j) * ScreenWidth + dstX;
        for (int i = 0; i < dstW; ++i) {
            const int c = srcX + int(int64_t(i) * srcW / dstW);
            const uint8_t* source = row + 3 * c;
            if (source[0] == keyBlue && source[1] == keyGreen && source[2] == keyRed) continue;
            const int p = rowStart + i;
            // Written this way round so that a NaN on either side is not drawn.
            if (!(DepthBuffer[p] >= depth)) continue;
            Pixel& albedo = AlbedoBuffer[p];
            albedo.blue = source[0];
            albedo.green = source[1];
            albedo.red = source[2];
            DepthBuffer[p] = depth;
            NormalBuffer[p] = storedNormal;
            PositionBuffer[p] = position;
        }
    }
}

void DrawSprite(const Image* image, int dstX, int dstY, int dstW, int dstH, float depth, Vec4 position,
                Vec4 normal) {
    // 64-bit throughout: a sprite right in front of the eye can be millions of
    // pixels wide, and width x (-dstX) would pass 32 bits.
    const int64_t x = dstX, y = dstY, w = dstW, h = dstH;
    if (x + w <= 0 || y + h <= 0 || x >= ScreenWidth || y >= ScreenHeight) return;
    const int64_t visX = x > 0 ? x : 0;
    const int64_t visY = y > 0 ? y : 0;
    const int64_t visW = x > 0 ? std::min(w, ScreenWidth - x) : std::min(x + w, int64_t(ScreenWidth));
    const int64_t visH = y > 0 ? std::min(h, ScreenHeight - y) : std::min(y + h, int64_t(ScreenHeight));
    if (visW <= 0 || visH <= 0) return;
    const int64_t srcW = image->width * visW / w;
    const int64_t srcH = image->height * visH / h;
    const int64_t srcX = x < 0 ? image->width * -x / w : 0;
    const int64_t srcY = y < 0 ? image->height * -y / h : 0;
    BlitImage(image, int(srcX), int(srcY), int(srcW), int(srcH), int(visX), int(visY), int(visW), int(visH), depth,
              position, normal);
}
