// Sound synthesis building blocks for the data generator.
//
// Every sound must come out byte for byte the same on every machine, so the
// transcendental functions here are our own polynomials built from + - * /
// (which IEEE arithmetic rounds the same way everywhere) instead of libm's,
// and all randomness comes from integer-seeded generators.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// sin and cos of a phase given in cycles (1.0 = one full turn).
double Sine(double cycles);
double Cosine(double cycles);
double Exp2(double x);
double Exp(double x);
double Tanh(double x);
// Frequency ratio of an interval in semitones.
double Semitones(double semitones);
// Frequency of a MIDI note number (69 = A 440 Hz).
double NoteHz(double midiNote);

// xorshift32: the same numbers everywhere.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
        if (state == 0) state = 1;
        for (int i = 0; i < 4; ++i) NextBits();
    }
    uint32_t NextBits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1).
    double Next() { return double(NextBits() >> 8) * (1.0 / 8388608.0) - 1.0; }
    // Uniform in [0, 1).
    double Unit() { return double(NextBits() >> 8) * (1.0 / 16777216.0); }
};

// State-variable filter (trapezoidal): low, band and high outputs at once,
// stable while its cutoff moves, which the sweeps in explosions and growls need.
struct Svf {
    double g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    double ic1 = 0, ic2 = 0;
    double low = 0, band = 0, high = 0;
    // q is the resonance (0.5 = no peak); cutoff is clamped below Nyquist.
    void Set(double cutoffHz, double q, double rate);
    void Run(double x);
    // Band output scaled to unity gain at the centre frequency.
    double UnitBand() const { return band * k; }
};

struct OnePole {
    double a = 1, y = 0;
    void Set(double cutoffHz, double rate);
    double Low(double x) { return y += a * (x - y); }
    double High(double x) { return x - Low(x); }
};

// Attack-decay envelope value at time t (seconds): linear rise, then
// exponential fall with the given time constant.
double AttackDecay(double t, double attack, double decay);

// Small stereo room (parallel combs into allpasses, different lengths per
// side). Mono in, two channels out.
struct Reverb {
    struct Comb {
        std::vector<double> line;
        size_t at = 0;
        double store = 0;
    };
    struct Allpass {
        std::vector<double> line;
        size_t at = 0;
    };
    Comb combs[2][4];
    Allpass allpasses[2][2];
    double feedback, damping;
    Reverb(int rate, double size, double feedback, double damping);
    void Run(double in, double& left, double& right);
};

// Audio in memory: interleaved floats, nominal range [-1, 1].
struct Clip {
    int rate = 22050;
    int channels = 1;
    std::vector<float> samples;

    Clip() = default;
    Clip(int rate, int channels, double seconds)
        : rate(rate), channels(channels), samples(size_t(seconds * rate) * channels, 0.0f) {}
    size_t Frames() const { return samples.size() / channels; }
    float& At(size_t frame, int channel) { return samples[frame * channels + channel]; }
};

// Scales so the largest sample sits at the given level (dBFS), and fades the
// last few milliseconds to zero so no sound ends on a click.
void Normalize(Clip& clip, double peakDb);
// Mono source placed in a stereo clip with an equal-power pan (-1 left, +1 right).
void MixPanned(Clip& stereo, const std::vector<float>& mono, size_t startFrame, double gain, double pan);

// 16-bit PCM with our own rounding. Throws std::runtime_error on failure.
std::vector<int16_t> ToPcm16(const Clip& clip);
void WriteWav(const std::string& path, const Clip& clip);
// MPEG layer III through libsndfile at a constant bitrate chosen by
// libsndfile's compression level (0 = its highest bitrate, 1 = its lowest).
void WriteMp3(const std::string& path, const Clip& clip, double compression);
