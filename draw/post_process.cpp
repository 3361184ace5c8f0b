// The screen effects of a finished frame, in their fixed order: sky light,
// lighting, water tint, fog, bloom, damage flash, then the cell conversion.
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

}  // namespace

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
