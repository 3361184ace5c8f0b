// The screen effects of a finished frame, in their fixed order: sky light,
// lighting, water tint, fog, bloom, damage flash, then the cell conversion.
#include <climits>
#include <cstdint>
#include <cstring>

#include "console/color_table.h"
#include "console/screen.h"
#include "draw/effects.h"
#include "draw/lighting.h"
#include "shell/config.h"
#include "shell/frame.h"

float DamageFlashTimer;

namespace {

// Float to integer toward zero; out of range (or NaN) gives INT_MIN, as the
// processor's own conversion does, instead of undefined behaviour.
int Truncate(float v) { return v > -2147483648.0f && v < 2147483648.0f ? int(v) : INT_MIN; }

void CopyPixels(Pixel* target, const Pixel* source) {
    std::memcpy(target, source, sizeof(Pixel) * size_t(ScreenWidth) * size_t(ScreenHeight));
}

// Submerged pixels show a fixed blue-green version of their unlit colour.
void ApplyWaterTint() {
    const int pixels = ScreenWidth * ScreenHeight;
    const float waterlevel = Settings.waterlevel;
    for (int i = 0; i < pixels; ++i) {
        if (!(waterlevel > PositionBuffer[i].z)) continue;
        const Pixel& albedo = AlbedoBuffer[i];
        Pixel& lit = LitBuffer[i];
        lit.red = uint8_t(albedo.red / 12);
        lit.green = uint8_t(albedo.green / 10 + 32);
        lit.blue = uint8_t(albedo.blue / 8 + 64);
    }
}

uint8_t FogChannel(uint8_t lit, int k, float depth, float fog, float viewDist, float inverseViewDist) {
    const float result = float(int(lit) * k) / viewDist + float(Truncate(depth * fog * inverseViewDist));
    return uint8_t(Truncate(result));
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
        if (d >= viewDist) {
            FinalBuffer[i] = AlbedoBuffer[i];  // the sky: unlit, untinted, unfogged
        } else if (PositionBuffer[i].z < waterlevel) {
            FinalBuffer[i] = LitBuffer[i];
        } else {
            const int k = Truncate(viewDist - d);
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
        const int red = FinalBuffer[i].red + 160;
        FinalBuffer[i].red = uint8_t(red < 255 ? red : 255);
    }
}

void PostProcess() {
    AddLight({0.0f, -2048.0f, 1000.0f, 0.0f}, 16777216.0f, 1.0f, 0.0f);
    if (Settings.L_Light_Enabled != 0)
        ApplyLighting();
    else
        CopyPixels(LitBuffer, AlbedoBuffer);
    ApplyWaterTint();
    if (Settings.L_Fog_Enabled != 0)
        ApplyFog();
    else
        CopyPixels(FinalBuffer, LitBuffer);
    if (Settings.L_Bloom_Enabled != 0) ApplyBloom();
    if (DamageFlashTimer > 0.0f) {
        DamageFlashTimer = DamageFlashTimer - FrameStep;
        ApplyDamageFlash();
    }
    ConvertToCells(FinalBuffer, Settings.L_HDR_Nonlinear_Tonemaping_Enabled);
}
