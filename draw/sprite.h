// The sprite blitter: pictures drawn scaled, colour-keyed and depth-tested into
// the deferred screen buffers (depth, position, normal, albedo).
//
// BlitImage copies a source rectangle into a destination rectangle that the
// caller guarantees lies on screen; DrawSprite stretches a whole picture over
// any rectangle and clips it. Each drawn pixel stores the depth, the caller's
// position and the caller's normal negated (w = 0).
#pragma once
#include "draw/image.h"
#include "shell/vec4.h"

void BlitImage(const Image* image, int srcX, int srcY, int srcW, int srcH,
               int dstX, int dstY, int dstW, int dstH,
               float depth, Vec4 position, Vec4 normal);
void DrawSprite(const Image* image, int dstX, int dstY, int dstW, int dstH,
                float depth, Vec4 position, Vec4 normal);
