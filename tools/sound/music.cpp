// The background music: a dark, driving piece in D minor at 100 beats a
// minute, 32 bars long. It is built as a circle: every note that rings past
// the last bar carries on into the first, and the echo is run round twice, so
// the end flows straight into the start when the game starts it again.
//
//   bars  0- 7  drone, pad, ticking hats come in
//   bars  8-15  pulsing bass and kick
//   bars 16-23  full drums, and a choir sings the theme
//   bars 24-31  the drums fall away, back to the drone and pad
#include <algorithm>
#include <cmath>

#include "tools/sound/sounds.h"
#include "tools/sound/voice.h"

namespace {

const int Rate = MusicRate;
const size_t Beat = Rate * 60 / 100;  // 100 beats a minute: a whole number of samples
const size_t Bar = Beat * 4;
const int Bars = 32;
const size_t Length = Bar * Bars;

// The harmony changes every two bars: D minor, B flat, G minor, A major.
const int ChordNotes[4][3] = {{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}};
const int Roots[4] = {38, 34, 31, 33};

double Saw(double phase) { return 2.0 * (phase - std::floor(phase)) - 1.0; }

struct Mix {
    std::vector<float> left, right, send;
    Mix() : left(Length, 0.0f), right(Length, 0.0f), send(Length, 0.0f) {}
    // Adds a mono part at a sample position, wrapping past the end to the start.
    void Add(const std::vector<float>& part, size_t start, double gain, double pan, double sendGain) {
        const double angle = (pan + 1.0) * 0.125;
        const double l = Cosine(angle) * gain, r = Sine(angle) * gain, s = sendGain * gain;
        for (size_t i = 0; i < part.size(); ++i) {
            const size_t at = (start + i) % Length;
            left[at] += float(part[i] * l);
            right[at] += float(part[i] * r);
            send[at] += float(part[i] * s);
        }
    }
};

std::vector<float> Kick() {
    std::vector<float> out(size_t(0.45 * Rate));
    double phase = 0.0;
    Noise click(701);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / Rate;
        phase += (42.0 + 110.0 * Exp(-t / 0.035)) / Rate;
        out[n] = float(Tanh(1.5 * Sine(phase) * AttackDecay(t, 0.002, 0.16)) +
                       click.Next() * Exp(-t / 0.003) * 0.3);
    }
    return out;
}

std::vector<float> Snare() {
    std::vector<float> out(size_t(0.35 * Rate));
    Noise noise(702);
    Svf band;
    band.Set(2200.0, 0.9, Rate);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / Rate;
        phase += (170.0 + 60.0 * Exp(-t / 0.02)) / Rate;
        band.Run(noise.Next());
        out[n] = float(band.UnitBand() * AttackDecay(t, 0.001, 0.09) * 1.2 +
                       Sine(phase) * AttackDecay(t, 0.001, 0.05) * 0.6);
    }
    return out;
}

std::vector<float> Tom() {
    std::vector<float> out(size_t(0.5 * Rate));
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / Rate;
        phase += (75.0 + 45.0 * Exp(-t / 0.06)) / Rate;
        out[n] = float(Sine(phase) * AttackDecay(t, 0.002, 0.18));
    }
    return out;
}

std::vector<float> Hat(uint32_t seed) {
    std::vector<float> out(size_t(0.06 * Rate));
    Noise noise(seed);
    Svf high;
    high.Set(7000.0, 0.7, Rate);
    for (size_t n = 0; n < out.size(); ++n) {
        high.Run(noise.Next());
        out[n] = float(high.high * AttackDecay(double(n) / Rate, 0.0005, 0.012));
    }
    return out;
}

std::vector<float> BassNote(int midi, double seconds) {
    std::vector<float> out(size_t(seconds * Rate));
    const double hz = NoteHz(midi);
    double phase = 0.0;
    Svf filter;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / Rate;
        phase += hz / Rate;
        if (n % 8 == 0) filter.Set(120.0 + 1400.0 * Exp(-t / 0.07), 2.0, Rate);
        filter.Run(Saw(phase) + Saw(phase * 1.005) * 0.5);
        const double release = std::min(1.0, (seconds - t) / 0.02);
        out[n] = float((filter.low + Sine(phase) * 0.6) * AttackDecay(t, 0.003, 0.3) * release);
    }
    return out;
}

// One side of a pad chord: two detuned saws per note, softly filtered,
// swelling in and out.
std::vector<float> PadChord(const int notes[3], double seconds, double detuneCents, double filterPhase) {
    std::vector<float> out(size_t(seconds * Rate));
    double steps[6], phases[6];
    for (int v = 0; v < 6; ++v) {
        steps[v] = NoteHz(notes[v / 2]) * Semitones(detuneCents / 100.0) * (v % 2 ? 1.004 : 1.0) / Rate;
        phases[v] = 0.37 * v;
        phases[v] -= std::floor(phases[v]);
    }
    Svf filter;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / Rate;
        double sum = 0.0;
        for (int v = 0; v < 6; ++v) {
            phases[v] += steps[v];
            if (phases[v] >= 1.0) phases[v] -= 1.0;
            sum += 2.0 * phases[v] - 1.0;
        }
        if (n % 16 == 0) filter.Set(500.0 + 300.0 * Sine(filterPhase + t * 0.13), 0.8, Rate);
        filter.Run(sum);
        const double in = std::min(1.0, t / 1.2), out_ = std::min(1.0, (seconds - t) / 1.2);
        out[n] = float(filter.low * in * out_);
    }
    return out;
}

double Bell(double t, double hz) {
    const double ratios[4] = {1.0, 2.76, 5.40, 0.5};
    const double gains[4] = {1.0, 0.4, 0.15, 0.35};
    const double decays[4] = {2.5, 1.0, 0.4, 3.5};
    double x = 0.0;
    for (int i = 0; i < 4; ++i) x += Sine(t * hz * ratios[i]) * gains[i] * AttackDecay(t, 0.003, decays[i]);
    return x;
}

// The theme, sung to "ah" and "oh": (note, beats).
const double Theme[][2] = {
    {69, 2}, {65, 2}, {62, 4},          // over D minor
    {65, 2}, {62, 2}, {58, 4},          // over B flat
    {67, 2}, {70, 2}, {69, 3}, {67, 1}, // over G minor
    {64, 4}, {61, 4},                   // over A
};

std::vector<float> ChoirLine(uint32_t seed, double detuneCents) {
    std::vector<VoiceKey> keys;
    double t = 0.0;
    const double beat = double(Beat) / Rate;
    int index = 0;
    keys.push_back({0.0, NoteHz(Theme[0][0] - 12), 'a', 0.0, 0.0});
    for (const auto& note : Theme) {
        const double hz = NoteHz(note[0] - 12) * Semitones(detuneCents / 100.0);
        const char vowel = index++ % 2 == 0 ? 'a' : 'o';
        keys.push_back({t + 0.08, hz, vowel, 1.0, 0.05});  // a short glide into each note
        t += note[1] * beat;
        keys.push_back({t - 0.05, hz, vowel, 0.85, 0.05});
    }
    keys.push_back({t + 0.3, keys.back().pitch, 'o', 0.0, 0.0});
    VoiceStyle style;
    style.seed = seed;
    style.jitter = 0.004;
    style.shimmer = 0.03;
    style.vibratoHz = 4.8 + 0.3 * (seed % 3);
    style.vibratoDepth = 0.012;
    return SingVoice(keys, style, Rate);
}

// Quantises a steady tone so it turns a whole number of times in one pass of
// the piece, which keeps it seamless across the loop.
double LoopHz(double hz) {
    const double seconds = double(Length) / Rate;
    return std::floor(hz * seconds + 0.5) / seconds;
}

}  // namespace

Clip MakeMusic() {
    Mix mix;
    const auto kick = Kick(), snare = Snare(), tom = Tom();
    const std::vector<float> hats[2] = {Hat(703), Hat(704)};

    for (int bar = 0; bar < Bars; ++bar) {
        const int chord = (bar / 2) % 4;
        const size_t barStart = Bar * size_t(bar);
        const int section = bar / 8;

        // Pad: one long swell per chord, overlapping into the next.
        if (bar % 2 == 0) {
            const double level = section == 2 ? 0.16 : 0.13;
            const double seconds = double(2 * Bar) / Rate + 1.2;
            mix.Add(PadChord(ChordNotes[chord], seconds, -7.0, bar * 0.05), barStart, level, -0.6, 0.35);
            mix.Add(PadChord(ChordNotes[chord], seconds, 7.0, bar * 0.05 + 0.5), barStart, level, 0.6, 0.35);
        }
        // Hats: sixteenths with an accent on the off-beats, from bar 4 to 27.
        if (bar >= 4 && bar < 28) {
            const double ramp = bar < 8 ? (bar - 3) / 5.0 : bar >= 24 ? (28 - bar) / 5.0 : 1.0;
            for (int s = 0; s < 16; ++s) {
                const double accent = s % 4 == 2 ? 1.0 : s % 2 == 1 ? 0.35 : 0.55;
                mix.Add(hats[s % 2], barStart + Beat / 4 * s, 0.09 * accent * ramp, s % 2 ? 0.3 : -0.2, 0.0);
            }
        }
        // Bass: driving eighths in the middle, quarters as it calms down.
        if (section == 1 || section == 2 || (section == 3 && bar < 28)) {
            const int step = section == 3 ? 2 : 1;
            for (int e = 0; e < 8; e += step) {
                const int octave = (section == 2 && e % 4 == 3) ? 12 : 0;
                mix.Add(BassNote(Roots[chord] + octave, (Beat / 2 * step) / double(Rate) * 0.9),
                        barStart + Beat / 2 * e, 0.32, 0.0, 0.0);
            }
        }
        // Drums.
        if (section == 1) {
            mix.Add(kick, barStart, 0.6, 0.0, 0.0);
            mix.Add(kick, barStart + Beat * 2, 0.6, 0.0, 0.0);
            if (bar % 2 == 1) {
                mix.Add(tom, barStart + Beat * 3, 0.45, -0.3, 0.2);
                mix.Add(tom, barStart + Beat * 3 + Beat / 2, 0.4, 0.3, 0.2);
            }
        } else if (section == 2) {
            mix.Add(kick, barStart, 0.65, 0.0, 0.0);
            mix.Add(kick, barStart + Beat + Beat / 2, 0.5, 0.0, 0.0);
            mix.Add(kick, barStart + Beat * 2, 0.65, 0.0, 0.0);
            mix.Add(snare, barStart + Beat, 0.45, 0.1, 0.3);
            mix.Add(snare, barStart + Beat * 3, 0.45, 0.1, 0.3);
            if (bar % 4 == 3) {
                for (int f = 0; f < 4; ++f) mix.Add(tom, barStart + Beat * 3 + Beat / 4 * f, 0.35, -0.4 + f * 0.25, 0.2);
            }
        } else if (section == 3 && bar < 28) {
            mix.Add(kick, barStart, 0.5 - (bar - 24) * 0.08, 0.0, 0.0);
        }
    }
    // Bells toll as the drums arrive and as they leave.
    for (int bar : {8, 24}) {
        std::vector<float> bell(size_t(4.0 * Rate));
        for (size_t n = 0; n < bell.size(); ++n) bell[n] = float(Bell(double(n) / Rate, NoteHz(74)));
        mix.Add(bell, Bar * size_t(bar), 0.12, bar == 8 ? -0.5 : 0.5, 0.6);
    }
    // Three singers on the theme.
    const double choirPans[3] = {-0.5, 0.0, 0.5};
    for (int v = 0; v < 3; ++v)
        mix.Add(ChoirLine(710 + uint32_t(v), (v - 1) * 8.0), Bar * 16, 0.5, choirPans[v], 0.6);

    // The drone under everything, a whole number of turns per pass.
    const double droneLow = LoopHz(NoteHz(26)), droneHigh = LoopHz(NoteHz(38)), swayHz = LoopHz(0.05);
    for (size_t n = 0; n < Length; ++n) {
        const double t = double(n) / Rate;
        const double sway = Sine(t * swayHz);
        const double d = Sine(t * droneLow) * 0.12 + Sine(t * droneHigh) * (0.05 + 0.02 * sway);
        mix.left[n] += float(d);
        mix.right[n] += float(d);
    }

    // The echo goes round the circle twice; only the second pass is kept, so
    // the tail of the last bar rings into the first.
    Reverb hall(Rate, 2.0, 0.86, 0.45);
    Clip clip;
    clip.rate = Rate;
    clip.channels = 2;
    clip.samples.assign(Length * 2, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t n = 0; n < Length; ++n) {
            double wetLeft, wetRight;
            hall.Run(mix.send[n], wetLeft, wetRight);
            if (pass == 1) {
                clip.samples[2 * n] = float(Tanh((mix.left[n] + wetLeft * 0.7) * 0.6));
                clip.samples[2 * n + 1] = float(Tanh((mix.right[n] + wetRight * 0.7) * 0.6));
            }
        }
    }
    // Background music sits well under the effects: about -18 dBFS RMS, and
    // never above -3 dBFS. No fade at the end: the piece has no ending.
    double peak = 0.0, sum = 0.0;
    for (float s : clip.samples) {
        peak = std::max(peak, double(std::fabs(s)));
        sum += double(s) * s;
    }
    const double rms = std::sqrt(sum / double(clip.samples.size()));
    const double gain = std::min(Exp2(-3.0 / 6.020599913279624) / peak, Exp2(-18.0 / 6.020599913279624) / rms);
    for (auto& s : clip.samples) s = float(s * gain);
    return clip;
}
