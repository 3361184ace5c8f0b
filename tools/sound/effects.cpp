// Explosion, being struck, and a body hitting the ground.
#include <cmath>

#include "tools/sound/sounds.h"
#include "tools/sound/voice.h"

Clip MakeBoom() {
    const int rate = EffectRate;
    Clip clip(rate, 1, 3.0);
    Noise noise(101), crackle(102), rumbleNoise(103);
    Svf body, rumble, debris;
    OnePole drift;
    drift.Set(3.0, rate);
    double thumpPhase = 0.0, grain = 0.0;
    for (size_t n = 0; n < clip.Frames(); ++n) {
        const double t = double(n) / rate;
        // The blast: broadband noise whose brightness dies away quickly,
        // leaving the low roar.
        body.Set(180.0 + 6000.0 * Exp(-t / 0.12), 0.8, rate);
        body.Run(noise.Next());
        double x = body.low * AttackDecay(t, 0.004, 0.45) * 1.3;
        // The sharp front of the shock wave.
        x += noise.Next() * Exp(-t / 0.012) * 0.9;
        // A falling sub-bass thump.
        thumpPhase += (32.0 + 50.0 * Exp(-t / 0.25)) / rate;
        x += Sine(thumpPhase) * AttackDecay(t, 0.006, 0.5) * 0.9;
        // The rolling rumble, slowly swelling and fading as it echoes away.
        rumble.Set(110.0, 0.9, rate);
        rumble.Run(rumbleNoise.Next());
        const double wobble = 0.7 + 0.3 * Sine(t * 1.7) + 2.0 * drift.Low(rumbleNoise.Next());
        x += rumble.low * AttackDecay(t, 0.08, 0.9) * 2.2 * wobble;
        // Falling debris: sparse short clicks, fewer as time goes on.
        if (t > 0.15 && crackle.Unit() < 0.003 * Exp(-(t - 0.15) / 0.5)) grain = 0.3 + 0.7 * crackle.Unit();
        debris.Set(1800.0, 1.2, rate);
        debris.Run(crackle.Next() * grain);
        grain *= 0.985;
        x += debris.band * 0.25;
        // The last echoes die away instead of stopping.
        const double tail = t > 2.2 ? (3.0 - t) / 0.8 : 1.0;
        clip.samples[n] = float(Tanh(x * 1.4) * tail * tail);
    }
    Normalize(clip, -1.0);
    return clip;
}

Clip MakeHit() {
    const int rate = EffectRate;
    Clip clip(rate, 1, 0.75);
    Noise noise(201);
    Svf swish, thudNoise;
    double phase = 0.0;
    for (size_t n = 0; n < clip.Frames(); ++n) {
        const double t = double(n) / rate;
        // A claw slash: noise through a band that sweeps down fast.
        swish.Set(1800.0 + 4500.0 * Exp(-t / 0.05), 2.5, rate);
        swish.Run(noise.Next());
        double x = swish.band * AttackDecay(t, 0.015, 0.05) * 1.2;
        // The blow landing on the body.
        const double th = t - 0.03;
        if (th >= 0.0) {
            phase += (45.0 + 90.0 * Exp(-th / 0.04)) / rate;
            thudNoise.Set(400.0, 0.7, rate);
            thudNoise.Run(noise.Next());
            x += (Sine(phase) * 1.1 + thudNoise.low * 0.8) * AttackDecay(th, 0.002, 0.08);
        }
        clip.samples[n] = float(x);
    }
    // The player's pained grunt.
    std::vector<VoiceKey> keys;
    AddSyllable(keys, 0.0, 0.32, 'h', 'x', 165.0, 105.0, 1.0);
    VoiceStyle style;
    style.seed = 202;
    style.jitter = 0.03;
    style.shimmer = 0.15;
    style.roughness = 0.35;
    style.tract = 0.95;
    const auto grunt = SingVoice(keys, style, rate);
    const size_t start = size_t(0.05 * rate);
    for (size_t i = 0; i < grunt.size() && start + i < clip.Frames(); ++i)
        clip.samples[start + i] += grunt[i] * 0.9f;
    for (auto& s : clip.samples) s = float(Tanh(s * 1.2));
    Normalize(clip, -1.5);
    return clip;
}

Clip MakeSplat() {
    const int rate = EffectRate;
    Clip clip(rate, 1, 0.8);
    Noise noise(301), drops(302);
    Svf squelch, thump;
    double phase = 0.0, dropPhase = 0.0, dropStart = -1.0, dropPitch = 0.0;
    for (size_t n = 0; n < clip.Frames(); ++n) {
        const double t = double(n) / rate;
        // A heavy, soft mass meeting the ground.
        phase += (38.0 + 55.0 * Exp(-t / 0.05)) / rate;
        thump.Set(250.0, 0.7, rate);
        thump.Run(noise.Next());
        double x = (Sine(phase) + thump.low * 1.5) * AttackDecay(t, 0.003, 0.09);
        // The wet part: a resonant band that sinks, chopped into grains.
        squelch.Set(260.0 + 1300.0 * Exp(-t / 0.08), 5.0, rate);
        squelch.Run(noise.Next());
        const double grains = 0.5 + 0.5 * Sine(t * (45.0 + 30.0 * Sine(t * 7.0)));
        x += squelch.UnitBand() * AttackDecay(t - 0.005, 0.01, 0.13) * grains * 5.0;
        // A few late droplets, each a quick rising blip.
        // A new one only once the last has died away, or it would click.
        const bool dropRinging = dropStart >= 0.0 && t - dropStart < 0.07;
        if (!dropRinging && t > 0.08 && t < 0.45 && drops.Unit() < 0.0006) {
            dropStart = t;
            dropPitch = 500.0 + 500.0 * drops.Unit();
            dropPhase = 0.0;
        }
        if (dropStart >= 0.0 && t - dropStart < 0.07) {
            const double d = t - dropStart;
            dropPhase += dropPitch * (1.0 + d * 30.0) / rate;
            x += Sine(dropPhase) * AttackDecay(d, 0.002, 0.012) * 0.25;
        }
        clip.samples[n] = float(Tanh(x * 0.8));
    }
    Normalize(clip, -1.5);
    return clip;
}
