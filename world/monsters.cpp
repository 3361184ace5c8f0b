// A living monster's frame: walk toward the point ahead of the player (or
// straight on when it is out of sight), stumble when the way is wet or while
// wandering, growl when near, strike when close.
#include <cmath>

#include "draw/effects.h"
#include "draw/truncate.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "sound/sound.h"
#include "terrain/terrain.h"
#include "world/simulation.h"

namespace {

constexpr float HalfPi = 1.5707964f;

// Steps of 2048 are exact only while the value is within float's whole-number
// range; a coordinate beyond it is reduced first so the loops always end.
float WrapCoordinate(float v) {
    if (!(std::fabs(v) < 16777216.0f)) v = std::fmod(v, 2048.0f);
    while (v < 0.0f) v += 2048.0f;
    while (v > 2047.0f) v -= 2048.0f;
    return v;
}

float Jitter(float perTimeUnit) { return float(Rand() % 3 - 1) * perTimeUnit * FrameStep; }

}  // namespace

bool MonsterStep(Entity& e) {
    const Vec4 goal = PointAhead();
    const float dx = goal.x - e.pos.x, dy = goal.y - e.pos.y, dz = goal.z - e.pos.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);

    bool near = false;
    if (d < float(Settings.view_dist)) {
        near = true;
        const int r = Rand();
        int divisor = TruncateToInt(FrameStep * 200.0f + 1.0f);
        if (divisor == 0) divisor = 1;  // only a negative frame time could give 0
        if (r % divisor == 0) PlaySoundAt(GrowlSounds[Rand() % 7], e.pos);
    }

    Vec4 m;
    if (d < Settings.L_Monster_View_Dist) {
        const float length = d + NormaliseGuard;
        m = {dx / length, dy / length, dz / length, 0.0f};
    } else {
        const float hx = -std::sin(e.heading), hy = std::cos(e.heading);
        const float length = std::sqrt(hx * hx + hy * hy) + NormaliseGuard;
        m = {hx / length, hy / length, 0.0f / length, 0.0f};
    }

    const float stride = FrameStep * 0.3f;
    Vec4 c;
    c.x = e.pos.x + m.x * stride;
    c.x = c.x + Jitter(0.01f);
    c.y = e.pos.y + m.y * stride;
    c.y = c.y + Jitter(0.01f);
    c.z = e.pos.z + m.z * stride;
    c.w = 0.0f;

    if (Settings.waterlevel > SampleHeight(c.x, c.y) || e.wanderTimer > 0.0f) {
        if (e.wanderTimer == 0.0f)
            e.wanderTimer = 50.0f;
        else if (e.wanderTimer > 0.0f)
            e.wanderTimer -= FrameStep;
        // Ten tested candidates around the unmoved position; the eleventh is taken as it is.
        for (int attempt = 0; attempt < 11; ++attempt) {
            c = e.pos;
            c.x += Jitter(0.2f);
            c.y += Jitter(0.2f);
            if (attempt == 10 || SampleHeight(c.x, c.y) >= Settings.waterlevel) break;
        }
    }

    e.pos = c;
    e.pos.z = SampleHeight(c.x, c.y);
    e.heading = std::atan2(m.y, m.x) - HalfPi;

    if (d <= 4.0f && e.attackCooldown <= 0.0f) {
        const int r = Rand();
        DamageFlashTimer = 4.0f;
        PlayerHP -= r % 5;
        e.attackCooldown = 10.0f;
        PlaySoundAt(HitSound, PlayerPos);
    }
    if (e.attackCooldown > 0.0f) e.attackCooldown -= FrameStep;

    e.pos.x = WrapCoordinate(e.pos.x);
    e.pos.y = WrapCoordinate(e.pos.y);
    return near;
}
