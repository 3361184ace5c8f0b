// The start-up sting and the calm chime when the last monster has gone.
#include "tools/sound/sounds.h"

namespace {

// A struck metal bar: inharmonic partials, the high ones dying first.
double Bell(double t, double hz) {
    const double ratios[5] = {1.0, 2.76, 5.40, 8.93, 0.5};
    const double gains[5] = {1.0, 0.5, 0.25, 0.12, 0.3};
    const double decays[5] = {1.6, 0.8, 0.4, 0.2, 2.4};
    double x = 0.0;
    for (int i = 0; i < 5; ++i) x += Sine(t * hz * ratios[i]) * gains[i] * AttackDecay(t, 0.002, decays[i]);
    return x;
}

// Naive sawtooth, rounded by the filters that always follow it.
double Saw(double phase) { return 2.0 * (phase - double(int64_t(phase))) - 1.0; }

}  // namespace

Clip MakeIntro() {
    const int rate = EffectRate;
    Clip clip(rate, 2, 3.6);
    Noise noise(601);
    Svf swell;
    Svf brass[2];
    Reverb hall(rate, 1.6, 0.82, 0.3);
    const double impact = 0.7;
    // A low chord built on a tritone: D, G sharp, D, A, voiced with two
    // slightly detuned copies for the two sides.
    const double chord[4] = {NoteHz(38), NoteHz(44), NoteHz(50), NoteHz(57)};
    double phases[2][4] = {};
    double thumpPhase = 0.0;
    for (size_t n = 0; n < clip.Frames(); ++n) {
        const double t = double(n) / rate;
        double mono = 0.0;
        // A reversed rush of air that slams into the hit.
        if (t < impact) {
            const double w = t / impact;
            swell.Set(200.0 + 5000.0 * w * w, 0.9, rate);
            swell.Run(noise.Next());
            mono += swell.low * w * w * w * 0.8;
        }
        const double ti = t - impact;
        double sides[2] = {0.0, 0.0};
        if (ti >= 0.0) {
            thumpPhase += (30.0 + 60.0 * Exp(-ti / 0.15)) / rate;
            mono += Sine(thumpPhase) * AttackDecay(ti, 0.005, 0.7) * 1.2;
            mono += Bell(ti, NoteHz(74)) * 0.12;
            for (int side = 0; side < 2; ++side) {
                double sum = 0.0;
                for (int v = 0; v < 4; ++v) {
                    phases[side][v] += chord[v] * (side == 0 ? 0.997 : 1.003) / rate;
                    sum += Saw(phases[side][v]);
                }
                brass[side].Set(250.0 + 900.0 * AttackDecay(ti, 0.25, 0.8), 1.2, rate);
                brass[side].Run(sum);
                sides[side] = brass[side].low * AttackDecay(ti, 0.12, 1.1) * 0.35;
            }
        }
        double left, right;
        hall.Run(mono + (sides[0] + sides[1]) * 0.5, left, right);
        clip.At(n, 0) = float(Tanh(mono + sides[0] + left * 0.6));
        clip.At(n, 1) = float(Tanh(mono + sides[1] + right * 0.6));
    }
    Normalize(clip, -1.0);
    return clip;
}

Clip MakeNoMonsters() {
    const int rate = EffectRate;
    Clip clip(rate, 2, 4.5);
    Reverb hall(rate, 1.8, 0.85, 0.4);
    // Three falling chime strikes across the field, over a hollow fifth.
    const double strikes[3][3] = {{0.0, 81, -0.6}, {0.45, 76, 0.6}, {0.9, 69, 0.0}};  // time, note, pan
    for (size_t n = 0; n < clip.Frames(); ++n) {
        const double t = double(n) / rate;
        double left = 0.0, right = 0.0;
        for (const auto& s : strikes) {
            if (t < s[0]) continue;
            const double b = Bell(t - s[0], NoteHz(s[1])) * 0.3;
            left += b * (0.5 - 0.4 * s[2]);
            right += b * (0.5 + 0.4 * s[2]);
        }
        const double fade = t < 1.0 ? t : t > 3.0 ? (4.5 - t) / 1.5 : 1.0;
        const double drone = (Sine(t * NoteHz(45)) + 0.6 * Sine(t * NoteHz(52) * 1.002) +
                              0.2 * Sine(t * NoteHz(57) * 0.998)) * 0.12 * fade * fade;
        const double breath = 1.0 + 0.2 * Sine(t * 0.4);
        double wetLeft, wetRight;
        hall.Run(left + right, wetLeft, wetRight);
        clip.At(n, 0) = float(left + wetLeft * 0.5 + drone * breath);
        clip.At(n, 1) = float(right + wetRight * 0.5 + drone * (2.0 - breath));
    }
    Normalize(clip, -3.0);
    return clip;
}
