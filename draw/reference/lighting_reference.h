// The lighting pass written plainly: every pixel against every light, one
// after the other, with no shortcut. It is not part of the game: the tests hold
// the game's ApplyLighting to its exact output, and the benchmarks time both.
#pragma once
#include <cmath>
#include <cstdint>

#include "console/screen.h"
#include "draw/lighting.h"
#include "draw/truncate.h"
#include "shell/config.h"

inline void LiteralLighting() {
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        const Vec4 P = PositionBuffer[i], N = NormalBuffer[i];
        float f = Settings.L_Light_Abmient;
        for (int j = 0; j < LightList.count; ++j) {
            const float dx = LightList.position[j].x - P.x;
            const float dy = LightList.position[j].y - P.y;
            const float dz = LightList.position[j].z - P.z;
            const float dd = dx * dx + dy * dy + dz * dz;
            if (!(LightList.rangeSquared[j] > dd)) continue;
            const float s = std::sqrt(dd) + NormaliseGuard;
            float c = N.x * (dx / s) + N.y * (dy / s) + N.z * (dz / s);
            if (!(c > 0)) c = 0;
            f = f + c * 0.6666667f * LightList.brightness[j];
        }
        uint8_t* out = &LitBuffer[i].blue;
        const uint8_t* in = &AlbedoBuffer[i].blue;
        for (int k = 0; k < 3; ++k) {
            float v = float(in[k]) * f;
            if (!(v < 255)) v = 255;
            out[k] = uint8_t(TruncateToInt(v));  // the processor's conversion, also far below 0
        }
    }
}
