/*
 * Provides deterministic math helpers, filters, an envelope, a reverb and clip tools, plus output
 * through libsndfile. Sine and Cosine fold the phase into a quarter turn for SinQuarter, and Exp2
 * underlies Exp, Tanh, Semitones, NoteHz, OnePole, AttackDecay and Normalize. Svf, OnePole and
 * Reverb keep state between Run calls, so samples must be fed in order, and the filters need Set
 * first. Output goes from Clip to ToPcm16 to WriteWith, which creates parent folders, checks the
 * format, writes all frames in one call and closes the file before checking counts.
 */
#include "tools/sound/synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace {

const double TwoPi = 6.283185307179586;

// sin(x) for x in [0, pi/2]: odd Taylor series to x^15 (error below 1e-12).
double SinQuarter(double x) {
    // Horner form in x² runs from 1/15! down to 1, then one multiply by x, so only odd powers
    // appear.
    const double x2 = x * x;
    double p = -1.0 / 1307674368000.0;
    p = p * x2 + 1.0 / 6227020800.0;
    p = p * x2 - 1.0 / 39916800.0;
    p = p * x2 + 1.0 / 362880.0;
    p = p * x2 - 1.0 / 5040.0;
    p = p * x2 + 1.0 / 120.0;
    p = p * x2 - 1.0 / 6.0;
    p = p * x2 + 1.0;
    return p * x;
}

void MakeParent(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

}  // namespace

double Sine(double cycles) {
    double p = cycles - std::floor(cycles);  // [0, 1)
    double sign = 1.0;
    // The second half of a turn is the first half negated, and past 0.25 the phase mirrors to 0.5
    // - p. So 0.7 becomes -sin of 0.2 turns, and 0.3 becomes sin of 0.2 turns.
    if (p >= 0.5) {
        p -= 0.5;
        sign = -1.0;
    }
    if (p > 0.25) p = 0.5 - p;
    return sign * SinQuarter(p * TwoPi);
}

double Cosine(double cycles) { return Sine(cycles + 0.25); }

double Exp2(double x) {
    // 2^x is split into 2^whole times e^(fraction · ln 2), so 3.5 gives 8 · 1.414 ≈ 11.31. Below
    // -1000 the result is 0, and above 1000 x is capped so ldexp stays finite.
    if (x < -1000.0) return 0.0;
    if (x > 1000.0) x = 1000.0;
    const double whole = std::floor(x);
    const double y = (x - whole) * 0.6931471805599453;  // [0, ln 2)
    // e^y by Taylor series to y^13 (error below 1e-14 on this range).
    double p = 1.0 / 6227020800.0;
    const double inverse[] = {1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0,
                              1.0 / 40320.0,     1.0 / 5040.0,     1.0 / 720.0,     1.0 / 120.0,
                              1.0 / 24.0,        1.0 / 6.0,        1.0 / 2.0,       1.0,
                              1.0};
    for (double c : inverse) p = p * y + c;
    return std::ldexp(p, int(whole));  // exact scaling by a power of two
}

double Exp(double x) { return Exp2(x * 1.4426950408889634); }

double Tanh(double x) {
    // Beyond ±20, tanh rounds to ±1 in double precision.
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    const double e = Exp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

double Semitones(double semitones) { return Exp2(semitones / 12.0); }

double NoteHz(double midiNote) { return 440.0 * Semitones(midiNote - 69.0); }

void Svf::Set(double cutoffHz, double q, double rate) {
    // Clamping keeps the tangent finite near Nyquist and above zero. Set must run once before Run,
    // because with the default coefficients the low and band outputs stay at zero.
    const double f = std::clamp(cutoffHz / rate, 0.00002, 0.49);
    g = Sine(f * 0.5) / Cosine(f * 0.5);  // tan(pi f / rate)
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

void Svf::Run(double x) {
    // ic1 and ic2 are the integrator states carried from one sample to the next.
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
}

// At 3000 Hz and rate 22050, a = 1 - e^-0.855 ≈ 0.57, which is the share of the gap to the input
// that Low closes each step.
void OnePole::Set(double cutoffHz, double rate) { a = 1.0 - Exp(-TwoPi * cutoffHz / rate); }

double AttackDecay(double t, double attack, double decay) {
    // With attack 0.01 and decay 0.2, the value is 1 at t = 0.01 and about 0.37 at t = 0.21.
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return Exp(-(t - attack) / decay);
}

Reverb::Reverb(int rate, double size, double feedback, double damping)
    : feedback(feedback), damping(damping) {
    // Mutually prime-ish lengths in milliseconds; the right side is offset
    // slightly so the two channels decorrelate.
    const double combMs[4] = {29.7, 37.1, 41.1, 43.7};
    const double allpassMs[2] = {5.0, 1.7};
    for (int side = 0; side < 2; ++side) {
        const double spread = side == 0 ? 1.0 : 1.037;
        for (int i = 0; i < 4; ++i)
            combs[side][i].line.assign(size_t(combMs[i] * size * spread * rate / 1000.0) + 1, 0.0);
        for (int i = 0; i < 2; ++i)
            allpasses[side][i].line.assign(size_t(allpassMs[i] * spread * rate / 1000.0) + 1, 0.0);
    }
}

void Reverb::Run(double in, double& left, double& right) {
    double* outs[2] = {&left, &right};
    for (int side = 0; side < 2; ++side) {
        double sum = 0.0;
        for (auto& c : combs[side]) {
            const double delayed = c.line[c.at];
            // A one-pole low-pass sits inside the feedback: larger damping keeps more of the old
            // store and darkens the tail.
            c.store = delayed + damping * (c.store - delayed);
            c.line[c.at] = in + c.store * feedback;
            if (++c.at == c.line.size()) c.at = 0;
            sum += delayed;
        }
        for (auto& a : allpasses[side]) {
            const double delayed = a.line[a.at];
            // Two allpasses with gain 0.5 in series diffuse the comb sum. Both sides share the
            // input and differ only in line lengths.
            a.line[a.at] = sum + delayed * 0.5;
            sum = delayed - sum;
            if (++a.at == a.line.size()) a.at = 0;
        }
        *outs[side] = sum * 0.25;
    }
}

void Normalize(Clip& clip, double peakDb) {
    double peak = 0.0;
    for (float s : clip.samples) peak = std::max(peak, double(std::fabs(s)));
    if (peak <= 0.0) throw std::runtime_error("silent sound");
    // 2^(dB / 6.0206) equals 10^(dB / 20), so -1.5 dB puts the peak at about 0.84.
    const double gain = Exp2(peakDb / 6.020599913279624) / peak;
    const size_t frames = clip.Frames();
    const size_t fade = std::min(frames, size_t(clip.rate / 200));  // 5 ms
    for (size_t f = 0; f < frames; ++f) {
        double g = gain;
        // At 22050 Hz fade is 110 frames, ramping from 109/110 down to 0 at the last frame.
        if (f + fade >= frames) g *= double(frames - 1 - f) / double(fade);
        for (int c = 0; c < clip.channels; ++c) clip.At(f, c) = float(clip.At(f, c) * g);
    }
}

void MixPanned(Clip& stereo, const std::vector<float>& mono, size_t startFrame, double gain, double pan) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.125;  // 0 .. quarter turn
    // Centre pan gives angle 0.125 and about 0.707 on both sides. Samples add to what is already
    // there, frames past the stereo end are dropped, and the clip must have two channels.
    const double left = Cosine(angle) * gain, right = Sine(angle) * gain;
    for (size_t i = 0; i < mono.size() && startFrame + i < stereo.Frames(); ++i) {
        stereo.At(startFrame + i, 0) += float(mono[i] * left);
        stereo.At(startFrame + i, 1) += float(mono[i] * right);
    }
}

std::vector<int16_t> ToPcm16(const Clip& clip) {
    std::vector<int16_t> pcm(clip.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        // The range stays within ±32767, and floor(v + 0.5) rounds halves up: 0.5 scales to
        // 16383.5 and becomes 16384.
        const double v = std::clamp(double(clip.samples[i]) * 32767.0, -32767.0, 32767.0);
        pcm[i] = int16_t(std::floor(v + 0.5));
    }
    return pcm;
}

namespace {

void WriteWith(const std::string& path, const Clip& clip, int format, double compression) {
    MakeParent(path);
    SF_INFO info{};
    info.samplerate = clip.rate;
    info.channels = clip.channels;
    info.format = format;
    if (!sf_format_check(&info)) throw std::runtime_error("libsndfile cannot write this format: " + path);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    if (compression >= 0.0) {
        int mode = SF_BITRATE_MODE_CONSTANT;
        sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
        sf_command(file, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
    }
    const auto pcm = ToPcm16(clip);
    const sf_count_t frames = sf_count_t(clip.Frames());
    sf_count_t written;
    if (compression < 0.0) {
        written = sf_writef_short(file, pcm.data(), frames);
    } else {
        // libsndfile's MPEG encoder garbles stereo handed over as shorts
        // (it copies only half of each block), so the very same 16-bit
        // values go in as floats instead.
        std::vector<float> values(pcm.size());
        for (size_t i = 0; i < pcm.size(); ++i) values[i] = float(pcm[i]) * (1.0f / 32768.0f);
        written = sf_writef_float(file, values.data(), frames);
    }
    // The file is closed before the counts are checked, so a short write still releases it.
    const int closed = sf_close(file);
    if (written != frames || closed != 0) throw std::runtime_error("short write to " + path);
}

}  // namespace

void WriteWav(const std::string& path, const Clip& clip) {
    WriteWith(path, clip, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -1.0);
}

void WriteMp3(const std::string& path, const Clip& clip, double compression) {
    WriteWith(path, clip, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, compression);
}
