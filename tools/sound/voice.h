// A small formant voice: a glottal pulse train (with jitter, shimmer, vibrato
// and a rough subharmonic for monsters) plus breath noise, through a cascade
// of four resonators that move between vowel shapes. Laughs, taunts, grunts
// and growls are all sung with it.
#pragma once
#include <cstdint>
#include <vector>

struct Formants {
    double f[4];   // centre frequencies, Hz
    double bw[4];  // bandwidths, Hz
};

// Adult vowel shapes by letter: a (father), e (bed), i (see), o (law),
// u (boot), x (the "uh" of cut), m (closed-mouth nasal hum), g (throaty growl).
Formants Vowel(char letter);

// One point of a voice's path; everything in between is interpolated linearly.
struct VoiceKey {
    double time;   // seconds
    double pitch;  // Hz
    char vowel;
    double voice;   // loudness of the pulse train
    double breath;  // loudness of the breath noise ("h", whisper)
};

struct VoiceStyle {
    uint32_t seed = 1;
    double jitter = 0.01;       // random pitch deviation per period (fraction)
    double shimmer = 0.05;      // random loudness deviation per period (fraction)
    double vibratoHz = 5.0;
    double vibratoDepth = 0.0;  // fraction of the pitch
    double roughness = 0.0;     // 0..1: every other period louder/later (a growl's rasp)
    double tract = 1.0;         // formant scale: below 1 sounds like a larger creature
    double bandwidth = 1.0;     // bandwidth scale: above 1 sounds hoarser
    double openQuotient = 0.6;  // share of the period the glottis is open
};

// Renders the path at the given rate; the result is not normalised.
std::vector<float> SingVoice(const std::vector<VoiceKey>& keys, const VoiceStyle& style, int rate);

// Appends one syllable: an optional onset consonant ('h' breathy, 'n' nasal,
// 'y' glide, 'w' glide, ' ' none) then a vowel held for the given length,
// with the pitch gliding from pitchStart to pitchEnd. Returns its end time.
double AddSyllable(std::vector<VoiceKey>& keys, double start, double length, char onset, char vowel,
                   double pitchStart, double pitchEnd, double loudness);
