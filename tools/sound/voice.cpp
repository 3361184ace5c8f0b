/*
 * Renders a list of VoiceKey points as a mono voice, and builds such lists one syllable at a time.
 * SingVoice looks up each key's formants once; then, for each sample, Interpolate moves a cursor
 * forward through the keys and blends pitch, loudness and formants. A differentiated glottal pulse
 * plus low-passed noise passes through four Svf resonators in series. The cursor only advances, so
 * keys belong in time order.
 */
#include "tools/sound/voice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/sound/synth.h"

Formants Vowel(char letter) {
    switch (letter) {
        case 'a': return {{730, 1090, 2440, 3400}, {90, 110, 160, 250}};
        case 'e': return {{530, 1840, 2480, 3400}, {70, 100, 160, 250}};
        case 'i': return {{280, 2250, 2950, 3500}, {60, 100, 170, 250}};
        case 'o': return {{570, 840, 2410, 3300}, {80, 90, 160, 250}};
        case 'u': return {{310, 870, 2240, 3300}, {70, 90, 160, 250}};
        case 'x': return {{640, 1190, 2390, 3300}, {80, 100, 160, 250}};
        case 'm': return {{250, 1000, 2200, 3300}, {60, 300, 400, 400}};
        case 'g': return {{420, 800, 2000, 3000}, {160, 200, 300, 400}};
    }
    // Any other letter throws. SingVoice looks up every key before rendering, so a bad vowel fails
    // before any sample is made.
    throw std::runtime_error(std::string("unknown vowel ") + letter);
}

namespace {

// Glottal flow over one period (phase 0..1): a raised-cosine opening, a
// quicker quarter-cosine closing, then closed. The sharp closure is what
// gives a voice its bright harmonics.
double GlottalFlow(double phase, double open) {
    // At open 0.6 the rise lasts 0.396 of the period and the fall 0.204. Flow climbs from 0 to 1,
    // drops back to 0 at the open point, and stays 0 after that.
    const double rise = open * 0.66, fall = open - rise;
    if (phase < rise) return 0.5 - 0.5 * Cosine(phase / rise * 0.5);
    if (phase < open) return Cosine((phase - rise) / fall * 0.25);
    return 0.0;
}

struct Mix {
    double pitch, voice, breath;
    Formants shape;
};

Mix Interpolate(const std::vector<VoiceKey>& keys, const std::vector<Formants>& shapes, size_t& at, double t) {
    while (at + 1 < keys.size() && keys[at + 1].time <= t) ++at;
    // Past the last key, next equals at, and equal key times give w = 0, so the last key is held
    // and nothing divides by zero. Keys at 0 s (100 Hz) and 0.2 s (140 Hz) give 110 Hz at t =
    // 0.05.
    const size_t next = at + 1 < keys.size() ? at + 1 : at;
    const VoiceKey& a = keys[at];
    const VoiceKey& b = keys[next];
    const double span = b.time - a.time;
    const double w = span > 0.0 ? std::clamp((t - a.time) / span, 0.0, 1.0) : 0.0;
    const Formants& fa = shapes[at];
    const Formants& fb = shapes[next];
    Mix m;
    m.pitch = a.pitch + (b.pitch - a.pitch) * w;
    m.voice = a.voice + (b.voice - a.voice) * w;
    m.breath = a.breath + (b.breath - a.breath) * w;
    for (int i = 0; i < 4; ++i) {
        m.shape.f[i] = fa.f[i] + (fb.f[i] - fa.f[i]) * w;
        m.shape.bw[i] = fa.bw[i] + (fb.bw[i] - fa.bw[i]) * w;
    }
    return m;
}

}  // namespace

std::vector<float> SingVoice(const std::vector<VoiceKey>& keys, const VoiceStyle& style, int rate) {
    if (keys.empty()) return {};
    const double length = keys.back().time + 0.05;
    std::vector<float> out(size_t(length * rate), 0.0f);
    Noise noise(style.seed);
    Svf tract[4];
    OnePole breathTone;
    breathTone.Set(3000.0, rate);
    double phase = 0.0, previousFlow = 0.0;
    double periodPitch = 1.0, periodGain = 1.0;
    int periodIndex = 0;
    std::vector<Formants> shapes;
    for (const auto& key : keys) shapes.push_back(Vowel(key.vowel));
    size_t at = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / rate;
        const Mix m = Interpolate(keys, shapes, at, t);
        // The resonators follow the vowel path; updating every 16 samples is smooth enough.
        if (n % 16 == 0) {
            for (int i = 0; i < 4; ++i) {
                const double f = m.shape.f[i] * style.tract;
                const double bw = m.shape.bw[i] * style.bandwidth;
                // q is the centre frequency over the bandwidth: vowel a's first formant at tract
                // 0.9 gives 657 Hz and q ≈ 7.3.
                tract[i].Set(f, f / bw, rate);
            }
        }
        const double vibrato = 1.0 + style.vibratoDepth * Sine(t * style.vibratoHz);
        double rough = 1.0;
        // With roughness, odd periods are quieter and run faster: roughness 0.2 gives gain 0.88
        // and a phase step 1.06 times larger.
        if (style.roughness > 0.0 && (periodIndex & 1)) rough = 1.0 - 0.6 * style.roughness;
        phase += m.pitch * vibrato * periodPitch * (periodIndex & 1 ? 1.0 + 0.3 * style.roughness : 1.0) / rate;
        if (phase >= 1.0) {
            phase -= 1.0;
            ++periodIndex;
            // Jitter and shimmer are redrawn once per period from the seeded Noise, so the same
            // keys, style and rate give the same samples.
            periodPitch = 1.0 + style.jitter * noise.Next();
            periodGain = 1.0 + style.shimmer * noise.Next();
        }
        const double flow = GlottalFlow(phase, style.openQuotient);
        // The radiated sound follows the change of flow, scaled so that the
        // loudness does not depend on the pitch.
        const double pulse = (flow - previousFlow) * rate / std::max(m.pitch, 20.0) * 0.05;
        previousFlow = flow;
        const double aspiration = breathTone.Low(noise.Next());
        double x = pulse * m.voice * periodGain * rough + aspiration * m.breath * 0.6;
        for (auto& r : tract) {
            r.Run(x);
            x = r.low;
        }
        out[n] = float(x);
    }
    return out;
}

double AddSyllable(std::vector<VoiceKey>& keys, double start, double length, char onset, char vowel,
                   double pitchStart, double pitchEnd, double loudness) {
    // The tail is taken from the full length, so 0.2 s gives 0.05 s. Each onset moves start
    // forward and shortens length by the same amount, so the return value is always start + length
    // as passed in.
    const double tail = std::min(0.05, length * 0.3);
    switch (onset) {
        case 'h':
            keys.push_back({start, pitchStart, vowel, 0.0, 0.0});
            keys.push_back({start + 0.02, pitchStart, vowel, 0.0, loudness * 0.9});
            start += 0.05;
            length -= 0.05;
            break;
        case 'n':
            keys.push_back({start, pitchStart, 'm', 0.0, 0.0});
            keys.push_back({start + 0.02, pitchStart, 'm', loudness * 0.4, 0.0});
            keys.push_back({start + 0.06, pitchStart, 'm', loudness * 0.4, 0.0});
            start += 0.08;
            length -= 0.08;
            break;
        case 'y':
        case 'w':
            keys.push_back({start, pitchStart, onset == 'y' ? 'i' : 'u', 0.0, 0.0});
            keys.push_back({start + 0.03, pitchStart, onset == 'y' ? 'i' : 'u', loudness * 0.7, 0.0});
            start += 0.09;
            length -= 0.09;
            break;
        default:
            keys.push_back({start, pitchStart, vowel, 0.0, 0.0});
            start += 0.02;
            length -= 0.02;
    }
    // Three vowel keys follow: full loudness (breathy after 'h'), 80% just before the tail, then
    // silence at the end.
    keys.push_back({start, pitchStart, vowel, loudness, onset == 'h' ? loudness * 0.2 : 0.0});
    keys.push_back({start + length - tail, pitchEnd, vowel, loudness * 0.8, 0.0});
    keys.push_back({start + length, pitchEnd, vowel, 0.0, 0.0});
    return start + length;
}
