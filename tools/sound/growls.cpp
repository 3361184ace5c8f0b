// Seven monster growls: low, rasping voices with a throat far larger than a
// man's, each with its own contour so a crowd does not sound like one beast.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/sound/sounds.h"
#include "tools/sound/voice.h"

namespace {

struct GrowlShape {
    double length;         // seconds
    double pitches[3];     // start, middle, end (Hz)
    const char* vowels;    // the mouth shapes passed through, evenly spaced
    double roughness;
    double tract;
    double breath;         // hiss mixed with the voice
    double drive;          // how hard the throat distorts
    double vibrato;        // fraction of pitch, a shuddering growl
};

const GrowlShape Growls[GrowlCount] = {
    {1.20, {70, 85, 55}, "goa", 0.8, 0.72, 0.30, 2.5, 0.04},   // a rolling snarl
    {0.90, {95, 120, 80}, "gaxa", 0.6, 0.78, 0.45, 3.0, 0.02},  // a short bark-like roar
    {1.60, {55, 62, 45}, "guog", 0.9, 0.66, 0.25, 2.0, 0.06},   // a deep, slow rumble
    {1.10, {80, 110, 60}, "xaeg", 0.7, 0.75, 0.35, 2.8, 0.03},  // a rising challenge
    {1.40, {65, 72, 90}, "ugoa", 0.85, 0.70, 0.20, 2.2, 0.08},  // a questioning moan
    {0.80, {110, 90, 70}, "eag", 0.5, 0.80, 0.60, 3.5, 0.02},   // a hissing spit
    {1.80, {60, 75, 50}, "gaoug", 0.95, 0.68, 0.30, 2.4, 0.05}, // a long hungry groan
};

}  // namespace

Clip MakeGrowl(int which) {
    if (which < 0 || which >= GrowlCount) throw std::out_of_range("no such growl");
    const GrowlShape& g = Growls[which];
    const int rate = EffectRate;
    std::vector<VoiceKey> keys;
    const int vowelCount = int(std::char_traits<char>::length(g.vowels));
    keys.push_back({0.0, g.pitches[0], g.vowels[0], 0.0, 0.0});
    for (int i = 0; i < vowelCount; ++i) {
        const double w = vowelCount == 1 ? 0.5 : double(i) / (vowelCount - 1);
        const double t = 0.08 + w * (g.length - 0.25);
        const double pitch = w < 0.5 ? g.pitches[0] + (g.pitches[1] - g.pitches[0]) * w * 2
                                     : g.pitches[1] + (g.pitches[2] - g.pitches[1]) * (w - 0.5) * 2;
        // Loudest in the middle of the growl.
        const double loud = 0.6 + 0.4 * (1.0 - (2 * w - 1) * (2 * w - 1));
        keys.push_back({t, pitch, g.vowels[i], loud, g.breath * loud});
    }
    keys.push_back({g.length, g.pitches[2] * 0.9, g.vowels[vowelCount - 1], 0.0, 0.0});

    VoiceStyle style;
    style.seed = 400 + uint32_t(which);
    style.jitter = 0.05;
    style.shimmer = 0.25;
    style.roughness = g.roughness;
    style.tract = g.tract;
    style.bandwidth = 1.8;
    style.vibratoHz = 9.0 + which;
    style.vibratoDepth = g.vibrato;
    style.openQuotient = 0.5;
    const auto voice = SingVoice(keys, style, rate);

    Clip clip;
    clip.rate = rate;
    clip.channels = 1;
    clip.samples.resize(voice.size());
    double peak = 0.0;
    for (float s : voice) peak = std::max(peak, double(s < 0 ? -s : s));
    // Drive the throat into saturation for grit, then take off the fizz and
    // the offset that the lopsided rasp leaves behind.
    OnePole soften, offset;
    soften.Set(3500.0, rate);
    offset.Set(25.0, rate);
    for (size_t n = 0; n < voice.size(); ++n)
        clip.samples[n] = float(offset.High(soften.Low(Tanh(voice[n] / peak * g.drive))));
    // Dense and heard often: a little below the other effects.
    Normalize(clip, -3.0);
    return clip;
}
