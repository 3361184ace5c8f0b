// The light list and the deferred lighting pass.
#include <bit>
#include <cmath>
#include <cstdint>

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
    return uint8_t(v >= 0.0f ? int(v) : TruncateToInt(v));  // v is at most 255 here
}

// The lights' figures gathered four to a vector, so that the range test of a
// pixel against four lights is one set of vector operations. Each lane does the
// same single-float operations as the plain formula, so results are identical.
typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));
constexpr int LightGroups = (MaxLights + 3) / 4;

struct LightArrays {
    Float4 x[LightGroups], y[LightGroups], z[LightGroups], rangeSquared[LightGroups];
    float brightness[LightGroups * 4];
    int groups;
};

void GatherLights(LightArrays& lights) {
    const int count = LightList.count;
    lights.groups = (count + 3) / 4;
    for (int j = 0; j < lights.groups * 4; ++j) {
        // Padding lanes reach nothing: no squared distance is below 0.
        const bool live = j < count;
        const Vec4 position = live ? LightList.position[j] : Vec4{0, 0, 0, 0};
        lights.x[j / 4][j % 4] = position.x;
        lights.y[j / 4][j % 4] = position.y;
        lights.z[j / 4][j % 4] = position.z;
        lights.rangeSquared[j / 4][j % 4] = live ? LightList.rangeSquared[j] : 0.0f;
        lights.brightness[j] = live ? LightList.brightness[j] : 0.0f;
    }
}

// Lighting factor of one pixel: ambient plus each reaching light, in list order.
float LightFactor(const LightArrays& lights, float ambient, const Vec4& position, const Vec4& normal) {
    const float px = position.x, py = position.y, pz = position.z;
    const Float4 pxs = {px, px, px, px}, pys = {py, py, py, py}, pzs = {pz, pz, pz, pz};
    float f = ambient;
    for (int g = 0; g < lights.groups; ++g) {
        const Float4 dxs = lights.x[g] - pxs;
        const Float4 dys = lights.y[g] - pys;
        const Float4 dzs = lights.z[g] - pzs;
        const Float4 dds = dxs * dxs + dys * dys + dzs * dzs;
        const Int4 reaches = lights.rangeSquared[g] > dds;  // false for NaN, as the plain test
        if (!(reaches[0] | reaches[1] | reaches[2] | reaches[3])) continue;
        for (int k = 0; k < 4; ++k) {
            if (!reaches[k]) continue;
            const float dx = dxs[k], dy = dys[k], dz = dzs[k];
            const float length = std::sqrt(dds[k]) + NormaliseGuard;
            const float wx = dx / length, wy = dy / length, wz = dz / length;
            float c = normal.x * wx + normal.y * wy + normal.z * wz;
            if (!(c > 0.0f)) c = 0.0f;
            f = f + c * 0.6666667f * lights.brightness[g * 4 + k];
        }
    }
    return f;
}

}  // namespace

void ApplyLighting() {
    const int pixels = ScreenWidth * ScreenHeight;
    const float ambient = Settings.L_Light_Abmient;
    LightArrays lights;
    GatherLights(lights);

    // Sprites and the sky store one position and one normal for all their
    // pixels: a pixel whose six inputs equal the previous pixel's bit for bit
    // gets the same factor without walking the lights again.
    uint32_t cachedKey[6] = {};
    bool cacheValid = false;
    float f = ambient;
    for (int i = 0; i < pixels; ++i) {
        const Vec4& position = PositionBuffer[i];
        const Vec4& normal = NormalBuffer[i];
        const uint32_t key[6] = {std::bit_cast<uint32_t>(position.x), std::bit_cast<uint32_t>(position.y),
                                 std::bit_cast<uint32_t>(position.z), std::bit_cast<uint32_t>(normal.x),
                                 std::bit_cast<uint32_t>(normal.y), std::bit_cast<uint32_t>(normal.z)};
        const bool same = cacheValid && ((key[0] ^ cachedKey[0]) | (key[1] ^ cachedKey[1]) | (key[2] ^ cachedKey[2]) |
                                         (key[3] ^ cachedKey[3]) | (key[4] ^ cachedKey[4]) | (key[5] ^ cachedKey[5])) == 0;
        if (!same) {
            f = LightFactor(lights, ambient, position, normal);
            for (int k = 0; k < 6; ++k) cachedKey[k] = key[k];
            cacheValid = true;
        }
        const Pixel& albedo = AlbedoBuffer[i];
        Pixel& lit = LitBuffer[i];
        lit.blue = LitChannel(albedo.blue, f);
        lit.green = LitChannel(albedo.green, f);
        lit.red = LitChannel(albedo.red, f);
    }
}
