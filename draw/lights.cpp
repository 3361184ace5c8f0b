// The light list and the deferred lighting pass.
#include <emmintrin.h>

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

// Lighting factor of one pixel: ambient plus each reaching light, in list order.
// Lights the last pixels of the screen that do not fill a group of four.
float LightFactor(float ambient, const Vec4& position, const Vec4& normal) {
    float f = ambient;
    for (int j = 0; j < LightList.count; ++j) {
        const float dx = LightList.position[j].x - position.x;
        const float dy = LightList.position[j].y - position.y;
        const float dz = LightList.position[j].z - position.z;
        const float dd = dx * dx + dy * dy + dz * dz;
        if (!(LightList.rangeSquared[j] > dd)) continue;
        const float length = std::sqrt(dd) + NormaliseGuard;
        float c = normal.x * (dx / length) + normal.y * (dy / length) + normal.z * (dz / length);
        if (!(c > 0.0f)) c = 0.0f;
        f = f + c * 0.6666667f * LightList.brightness[j];
    }
    return f;
}

// The sweep lights four pixels at a time, one lane per pixel. Every lane does
// the single-float steps of LightFactor in the same order, and IEEE results do
// not depend on the lane, so the bytes match the one-pixel formula exactly.
struct SplatLight {
    __m128 x, y, z, rangeSquared, brightness;
};

// With this many lights or more, a group of four pixels whose positions and
// normals equal the previous group's bit for bit (the sky, a near billboard)
// takes the previous factors instead of walking the lights again. With the sky
// light alone the comparison costs about as much as the light.
constexpr int ReuseFromLights = 2;

inline __m128 Select(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

// Factors of four pixels whose x, y, z are given lane by lane.
inline __m128 LightFactors4(const SplatLight* lights, int count, __m128 ambient, __m128 px, __m128 py, __m128 pz,
                            __m128 nx, __m128 ny, __m128 nz) {
    const __m128 guard = _mm_set1_ps(NormaliseGuard), twoThirds = _mm_set1_ps(0.6666667f), zero = _mm_setzero_ps();
    __m128 f = ambient;
    for (int j = 0; j < count; ++j) {
        const SplatLight& light = lights[j];
        const __m128 dx = _mm_sub_ps(light.x, px), dy = _mm_sub_ps(light.y, py), dz = _mm_sub_ps(light.z, pz);
        const __m128 dd = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        // The range test rejects before any square root; false for NaN, as in LightFactor.
        const __m128 reaches = _mm_cmpgt_ps(light.rangeSquared, dd);
        if (_mm_movemask_ps(reaches) == 0) continue;
        const __m128 length = _mm_add_ps(_mm_sqrt_ps(dd), guard);
        const __m128 c = _mm_add_ps(
            _mm_add_ps(_mm_mul_ps(nx, _mm_div_ps(dx, length)), _mm_mul_ps(ny, _mm_div_ps(dy, length))),
            _mm_mul_ps(nz, _mm_div_ps(dz, length)));
        const __m128 facing = _mm_and_ps(c, _mm_cmpgt_ps(c, zero));  // NaN and negatives become +0
        const __m128 lit = _mm_add_ps(f, _mm_mul_ps(_mm_mul_ps(facing, twoThirds), light.brightness));
        f = Select(reaches, lit, f);
    }
    return f;
}

// The colour bytes of one pixel (one int lane per byte) times its factor,
// limited to 255 and truncated; NaN gives 255 and out-of-range negatives
// INT_MIN, as LitChannel.
inline __m128i ScaleChannels(__m128i channels, __m128 f) {
    const __m128 v = _mm_mul_ps(_mm_cvtepi32_ps(channels), f);
    const __m128 limit = _mm_set1_ps(255.0f);
    return _mm_cvttps_epi32(Select(_mm_cmplt_ps(v, limit), v, limit));
}

// Writes blue, green and red of four lit pixels, keeping their fourth bytes.
inline void StoreLit4(Pixel* out, const Pixel* albedo, __m128 f) {
    const __m128i zero = _mm_setzero_si128(), lowByte = _mm_set1_epi32(0xFF), colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i bytesIn = _mm_loadu_si128(reinterpret_cast<const __m128i*>(albedo));
    const __m128i low = _mm_unpacklo_epi8(bytesIn, zero), high = _mm_unpackhi_epi8(bytesIn, zero);
    const __m128i v0 = ScaleChannels(_mm_unpacklo_epi16(low, zero), _mm_shuffle_ps(f, f, 0x00));
    const __m128i v1 = ScaleChannels(_mm_unpackhi_epi16(low, zero), _mm_shuffle_ps(f, f, 0x55));
    const __m128i v2 = ScaleChannels(_mm_unpacklo_epi16(high, zero), _mm_shuffle_ps(f, f, 0xAA));
    const __m128i v3 = ScaleChannels(_mm_unpackhi_epi16(high, zero), _mm_shuffle_ps(f, f, 0xFF));
    // Keep the low 8 bits of each result, as a byte store does; the saturating
    // packs then change nothing.
    const __m128i bytesOut =
        _mm_packus_epi16(_mm_packs_epi32(_mm_and_si128(v0, lowByte), _mm_and_si128(v1, lowByte)),
                         _mm_packs_epi32(_mm_and_si128(v2, lowByte), _mm_and_si128(v3, lowByte)));
    __m128i* target = reinterpret_cast<__m128i*>(out);
    const __m128i kept = _mm_andnot_si128(colourBytes, _mm_loadu_si128(target));
    _mm_storeu_si128(target, _mm_or_si128(_mm_and_si128(bytesOut, colourBytes), kept));
}

}  // namespace

void ApplyLighting() {
    static_assert(sizeof(Pixel) == 4 && sizeof(Vec4) == 16);
    const int pixels = ScreenWidth * ScreenHeight;
    const int count = LightList.count;
    const float ambient = Settings.L_Light_Abmient;
    SplatLight lights[MaxLights];
    for (int j = 0; j < count; ++j) {
        const Vec4 position = LightList.position[j];
        lights[j] = {_mm_set1_ps(position.x), _mm_set1_ps(position.y), _mm_set1_ps(position.z),
                     _mm_set1_ps(LightList.rangeSquared[j]), _mm_set1_ps(LightList.brightness[j])};
    }
    const __m128 ambients = _mm_set1_ps(ambient);
    const bool reuse = count >= ReuseFromLights;
    // Raw bits of the previous group's positions and normals; w is not compared.
    __m128i previous[8] = {};
    bool previousValid = false;
    __m128 f = ambients;
    int i = 0;
    for (; i + 4 <= pixels; i += 4) {
        const Vec4* p = &PositionBuffer[i];
        const Vec4* n = &NormalBuffer[i];
        __m128 px = _mm_loadu_ps(&p[0].x), py = _mm_loadu_ps(&p[1].x), pz = _mm_loadu_ps(&p[2].x),
               pw = _mm_loadu_ps(&p[3].x);
        __m128 nx = _mm_loadu_ps(&n[0].x), ny = _mm_loadu_ps(&n[1].x), nz = _mm_loadu_ps(&n[2].x),
               nw = _mm_loadu_ps(&n[3].x);
        bool same = false;
        if (reuse) {
            const __m128i rows[8] = {_mm_castps_si128(px), _mm_castps_si128(py), _mm_castps_si128(pz),
                                     _mm_castps_si128(pw), _mm_castps_si128(nx), _mm_castps_si128(ny),
                                     _mm_castps_si128(nz), _mm_castps_si128(nw)};
            __m128i equal = _mm_set1_epi32(-1);
            for (int k = 0; k < 8; ++k) {
                equal = _mm_and_si128(equal, _mm_cmpeq_epi32(rows[k], previous[k]));
                previous[k] = rows[k];
            }
            same = previousValid && (_mm_movemask_epi8(equal) & 0x0FFF) == 0x0FFF;
            previousValid = true;
        }
        if (!same) {
            _MM_TRANSPOSE4_PS(px, py, pz, pw);
            _MM_TRANSPOSE4_PS(nx, ny, nz, nw);
            f = LightFactors4(lights, count, ambients, px, py, pz, nx, ny, nz);
        }
        StoreLit4(&LitBuffer[i], &AlbedoBuffer[i], f);
    }
    for (; i < pixels; ++i) {
        const float g = LightFactor(ambient, PositionBuffer[i], NormalBuffer[i]);
        const Pixel& albedo = AlbedoBuffer[i];
        Pixel& lit = LitBuffer[i];
        lit.blue = LitChannel(albedo.blue, g);
        lit.green = LitChannel(albedo.green, g);
        lit.red = LitChannel(albedo.red, g);
    }
}
