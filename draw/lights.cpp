// The light list and the deferred lighting pass.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/screen.h"
#include "draw/truncate.h"
#include "draw/lighting.h"
#include "shell/config.h"

LightListState LightList;

void AddLight(Vec4 position, float rangeSquared, float brightness, float lifetime) {
    if (LightList.count >= MaxLights) return;
    const int i = LightList.count;
    LightList.rangeSquared[i] = rangeSquared;
    LightList.brightness[i] = brightness;
    LightList.lifetime[i] = lifetime;
    LightList.position[i] = position;
    LightList.count = i + 1;
}

void AgeLights(float frameStep) {
    const float decay = frameStep * 0.2f;
    int i = 0;
    while (i < LightList.count) {
        LightList.lifetime[i] = LightList.lifetime[i] - decay;
        if (LightList.lifetime[i] <= 0.0f) {
            // The last light moves into the gap and is aged when i is examined again.
            const int last = LightList.count - 1;
            LightList.rangeSquared[i] = LightList.rangeSquared[last];
            LightList.brightness[i] = LightList.brightness[last];
            LightList.lifetime[i] = LightList.lifetime[last];
            LightList.position[i] = LightList.position[last];
            LightList.count = last;
        } else {
            ++i;
        }
    }
}

namespace {

uint8_t LitChannel(uint8_t albedo, float f) {
    float v = float(albedo) * f;
    if (!(v < 255.0f)) v = 255.0f;
    return uint8_t(TruncateToInt(v));
}

struct PackedLight {
    float x, y, z, rangeSquared, brightness;
};

}  // namespace

void ApplyLighting() {
    const int pixels = ScreenWidth * ScreenHeight;
    const float ambient = Settings.L_Light_Abmient;
    const int count = LightList.count;
    PackedLight lights[MaxLights];
    for (int j = 0; j < count; ++j)
        lights[j] = {LightList.position[j].x, LightList.position[j].y, LightList.position[j].z,
                     LightList.rangeSquared[j], LightList.brightness[j]};

    // Sprites and the sky store one position and one normal for all their
    // pixels: a pixel whose six inputs equal the previous pixel's bit for bit
    // gets the same factor without walking the lights again.
    float cachedKey[6];
    bool cacheValid = false;
    float f = ambient;
    for (int i = 0; i < pixels; ++i) {
        const Vec4& position = PositionBuffer[i];
        const Vec4& normal = NormalBuffer[i];
        const float key[6] = {position.x, position.y, position.z, normal.x, normal.y, normal.z};
        if (!cacheValid || std::memcmp(key, cachedKey, sizeof key) != 0) {
            f = ambient;
            for (int j = 0; j < count; ++j) {
                const PackedLight& light = lights[j];
                const float dx = light.x - position.x;
                const float dy = light.y - position.y;
                const float dz = light.z - position.z;
                const float dd = dx * dx + dy * dy + dz * dz;
                if (!(light.rangeSquared > dd)) continue;
                const float length = std::sqrt(dd) + NormaliseGuard;
                const float wx = dx / length, wy = dy / length, wz = dz / length;
                float c = normal.x * wx + normal.y * wy + normal.z * wz;
                if (!(c > 0.0f)) c = 0.0f;
                f = f + c * 0.6666667f * light.brightness;
            }
            std::memcpy(cachedKey, key, sizeof key);
            cacheValid = true;
        }
        const Pixel& albedo = AlbedoBuffer[i];
        Pixel& lit = LitBuffer[i];
        lit.blue = LitChannel(albedo.blue, f);
        lit.green = LitChannel(albedo.green, f);
        lit.red = LitChannel(albedo.red, f);
    }
}
