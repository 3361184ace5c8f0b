// Deferred lighting and the light list.
//
// PostProcess adds the sky light every frame; explosions add short-lived
// lights. ApplyLighting multiplies each pixel's albedo by ambient plus the
// lights that reach its world position; AgeLights runs once per frame after
// the frame is presented.
#pragma once
#include "shell/vec4.h"

constexpr int MaxLights = 100;

struct LightListState {
    float rangeSquared[MaxLights];
    float brightness[MaxLights];
    float lifetime[MaxLights];
    Vec4 position[MaxLights];
    int count;
};
extern LightListState LightList;

// Drops the light when the list is full.
void AddLight(Vec4 position, float rangeSquared, float brightness, float lifetime);
void AgeLights(float frameStep);
void ApplyLighting();
