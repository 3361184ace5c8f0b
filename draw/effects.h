// Screen effects: the deferred buffers of a finished frame become CellBuffer.
// Called once per frame by the frame loop, after the hands are drawn:
// sky light, lighting (or copy), water tint, fog (or copy), bloom, damage flash,
// then the cell conversion.
#pragma once
#include <cstdint>

extern float DamageFlashTimer;  // set to 4.0 by a monster's strike

void PostProcess();
void ApplyFog();
void ApplyBloom();
uint32_t SampleBloom(float x, float y);
void ApplyDamageFlash();
