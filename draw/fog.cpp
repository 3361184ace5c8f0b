// Distance fog and the damage flash, two whole-screen passes of the effects.
#include <cstdint>

#include "console/screen.h"
#include "draw/effects.h"
#include "draw/truncate.h"
#include "shell/config.h"

namespace {

// The lit colour is weighted by k / viewDist and the fog colour by depth / viewDist. For example,
// with viewDist 100, depth 25, lit 200 and fog 128, k is 75, so the result is 150 + 32 = 182.
uint8_t FogChannel(uint8_t lit, int k, float depth, float fog, float viewDist, float inverseViewDist) {
    const int litTimesK = int(uint32_t(lit) * uint32_t(k));  // wraps like the 32-bit product
    const float result = float(litTimesK) / viewDist + float(TruncateToInt(depth * fog * inverseViewDist));
    return uint8_t(TruncateToInt(result));
}

}  // namespace

void ApplyFog() {
    const int pixels = ScreenWidth * ScreenHeight;
    const float viewDist = float(Settings.view_dist);
    const float inverseViewDist = 1.0f / viewDist;
    const float waterlevel = Settings.waterlevel;
    const float fogRed = float(Settings.L_Fog_R);
    const float fogGreen = float(Settings.L_Fog_G);
    const float fogBlue = float(Settings.L_Fog_B);
    for (int i = 0; i < pixels; ++i) {
        const float d = DepthBuffer[i];
        // A depth at or beyond the view distance marks sky.
        if (d >= viewDist) {
            FinalBuffer[i] = AlbedoBuffer[i];  // the sky: unlit, untinted, unfogged
        } else if (PositionBuffer[i].z < waterlevel) {
            FinalBuffer[i] = LitBuffer[i];
        } else {
            // k is the part of the view distance still ahead of the pixel, truncated to an
            // integer.
            const int k = TruncateToInt(viewDist - d);
            const Pixel& lit = LitBuffer[i];
            Pixel& out = FinalBuffer[i];
            out.blue = FogChannel(lit.blue, k, d, fogBlue, viewDist, inverseViewDist);
            out.green = FogChannel(lit.green, k, d, fogGreen, viewDist, inverseViewDist);
            out.red = FogChannel(lit.red, k, d, fogRed, viewDist, inverseViewDist);
        }
    }
}

void ApplyDamageFlash() {
    const int pixels = ScreenWidth * ScreenHeight;
    for (int i = 0; i < pixels; ++i) {
        // Red goes up by 160 and stops at 255; for example, 50 becomes 210 and 120 becomes 255.
        const int red = FinalBuffer[i].red + 160;
        FinalBuffer[i].red = uint8_t(red < 255 ? red : 255);
    }
}
