// Six taunts for a good kill: laughs and mocking calls from a voice of our
// own, with a little room around them.
#include <stdexcept>

#include "tools/sound/sounds.h"
#include "tools/sound/voice.h"

namespace {

std::vector<VoiceKey> TauntPath(int which, VoiceStyle& style) {
    std::vector<VoiceKey> keys;
    double t = 0.0;
    switch (which) {
        case 0:  // a deep, slow villain's laugh, falling at the end
            style.tract = 0.9;
            for (int i = 0; i < 5; ++i) {
                const double p = 120.0 - i * 6.0;
                t = AddSyllable(keys, t, 0.2, 'h', 'a', p + 10, p, 1.0) + 0.04;
            }
            AddSyllable(keys, t, 0.45, 'h', 'a', 110, 75, 1.0);
            break;
        case 1:  // the sing-song "na-na na-na-na"
            style.tract = 1.0;
            {
                const double notes[5] = {196.0, 165.0, 220.0, 196.0, 165.0};
                const double lengths[5] = {0.24, 0.24, 0.2, 0.2, 0.4};
                for (int i = 0; i < 5; ++i)
                    t = AddSyllable(keys, t, lengths[i], 'n', 'a', notes[i], notes[i], 1.0) + 0.02;
            }
            break;
        case 2:  // a triumphant "yeah-ha!"
            style.tract = 0.95;
            t = AddSyllable(keys, t, 0.45, 'y', 'e', 140, 190, 1.0);
            AddSyllable(keys, t + 0.03, 0.45, 'h', 'a', 240, 150, 1.0);
            break;
        case 3:  // a quick, high cackle
            style.tract = 1.05;
            style.roughness = 0.2;
            for (int i = 0; i < 7; ++i) {
                const double p = 260.0 + (i % 2) * 20.0 - i * 8.0;
                t = AddSyllable(keys, t, 0.13, 'h', 'e', p + 15, p, 0.9) + 0.02;
            }
            break;
        case 4:  // a booming "ho ho ho"
            style.tract = 0.85;
            for (int i = 0; i < 3; ++i) t = AddSyllable(keys, t, 0.28, 'h', 'o', 105, 92, 1.0) + 0.08;
            break;
        case 5:  // "woo-hee-ha!", gleeful and rising
            style.tract = 1.0;
            t = AddSyllable(keys, t, 0.32, 'w', 'u', 150, 210, 1.0);
            t = AddSyllable(keys, t + 0.02, 0.26, 'h', 'i', 250, 280, 0.9);
            AddSyllable(keys, t + 0.04, 0.42, 'h', 'a', 300, 170, 1.0);
            break;
        default:
            throw std::out_of_range("no such taunt");
    }
    return keys;
}

}  // namespace

Clip MakeTaunt(int which) {
    const int rate = EffectRate;
    VoiceStyle style;
    style.seed = 500 + uint32_t(which);
    style.jitter = 0.015;
    style.shimmer = 0.08;
    style.vibratoHz = 5.5;
    style.vibratoDepth = 0.015;
    const auto keys = TauntPath(which, style);
    const auto voice = SingVoice(keys, style, rate);
    // A short tail of room so the voice seems to carry across the field.
    Clip clip(rate, 1, double(voice.size()) / rate + 0.35);
    Reverb room(rate, 0.9, 0.72, 0.35);
    for (size_t n = 0; n < clip.Frames(); ++n) {
        const double dry = n < voice.size() ? voice[n] : 0.0;
        double left, right;
        room.Run(dry, left, right);
        clip.samples[n] = float(dry + (left + right) * 0.18);
    }
    Normalize(clip, -1.5);
    return clip;
}
