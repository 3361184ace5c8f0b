// The synthesis building blocks the sounds rest on: our own transcendental
// functions, the filter, and the voice's pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/sound/synth.h"
#include "tools/sound/voice.h"

namespace {

// Samples 4001 evenly spaced points over each range and stops at the first one out of tolerance.
// Sine and Cosine take their argument in cycles, so the references multiply it by 2π.
TEST(SoundMath, OwnFunctionsMatchTheLibraryAcrossTheirRange) {
    struct Case {
        const char* name;
        double (*ours)(double);
        double (*reference)(double);
        double from, to, tolerance;
    };
    const Case cases[] = {
        {"Sine", Sine, [](double c) { return std::sin(c * 2.0 * M_PI); }, -7.3, 9.1, 1e-9},
        {"Cosine", Cosine, [](double c) { return std::cos(c * 2.0 * M_PI); }, -7.3, 9.1, 1e-9},
        {"Exp2", Exp2, [](double x) { return std::exp2(x); }, -30.0, 30.0, 1e-12},  // relative
        {"Exp", Exp, [](double x) { return std::exp(x); }, -20.0, 20.0, 1e-12},     // relative
        {"Tanh", Tanh, [](double x) { return std::tanh(x); }, -25.0, 25.0, 1e-12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Names starting with E, Exp2 and Exp, use relative error: exp2(30) is about 1e9, where an
        // absolute 1e-12 could not be met.
        const bool relative = c.name[0] == 'E';
        for (int i = 0; i <= 4000; ++i) {
            const double x = c.from + (c.to - c.from) * i / 4000.0;
            const double want = c.reference(x);
            const double error = std::fabs(c.ours(x) - want) / (relative ? want : 1.0);
            ASSERT_LT(error, c.tolerance) << "at " << x;
        }
    }
}

// Steady-state gain of a filter output for a sine at the given frequency.
double Gain(double hz, double cutoff, double q, int output) {
    const int rate = 22050;
    Svf f;
    f.Set(cutoff, q, rate);
    double peak = 0.0;
    // One second at 22050 Hz, with the peak taken only over the second half, after the filter has
    // settled. A zero frequency feeds a constant 1.0, which measures DC gain.
    for (int n = 0; n < rate; ++n) {
        f.Run(hz == 0.0 ? 1.0 : Sine(hz * n / rate));
        // Output 1 reads UnitBand rather than a raw band value.
        const double y = output == 0 ? f.low : output == 1 ? f.UnitBand() : f.high;
        if (n > rate / 2) peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

TEST(SoundFilter, PassesAndStopsWhereItShould) {
    struct Case {
        const char* what;
        double hz, cutoff, q;
        int output;  // 0 low, 1 band, 2 high
        double low, high;
    };
    // At the cutoff with q 0.7071, a low pass passes about 0.707 (-3 dB); with q 8 the resonant
    // peak is about 8.
    const Case cases[] = {
        {"low pass keeps a steady level", 0.0, 500.0, 0.7, 0, 0.999, 1.001},
        {"low pass at its cutoff, q 0.707", 1000.0, 1000.0, 0.7071, 0, 0.69, 0.73},
        {"low pass stops two octaves up", 4000.0, 1000.0, 0.7071, 0, 0.0, 0.07},
        {"resonant low pass peaks at its cutoff", 700.0, 700.0, 8.0, 0, 7.5, 8.5},
        {"band pass is unity at its centre", 2000.0, 2000.0, 5.0, 1, 0.98, 1.02},
        {"band pass stops an octave away", 4000.0, 2000.0, 5.0, 1, 0.0, 0.2},
        {"high pass stops the bass", 50.0, 2000.0, 0.7071, 2, 0.0, 0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double g = Gain(c.hz, c.cutoff, c.q, c.output);
        EXPECT_GE(g, c.low);
        EXPECT_LE(g, c.high);
    }
}

// Fundamental by autocorrelation over the middle of a signal.
double PitchOf(const std::vector<float>& s, int rate) {
    // Only the middle half is scored, and s[i + lag] must stay inside the signal: for the
    // 14332-sample voice the quarter left at the end is 3583 samples against a largest lag of 551.
    const size_t from = s.size() / 4, to = s.size() * 3 / 4;
    int best = 0;
    double bestScore = 0.0;
    // Lags from rate/400 to rate/40 cover 400 down to 40 Hz: at 22050 Hz, 55 to 551 samples.
    for (int lag = rate / 400; lag <= rate / 40; ++lag) {
        double score = 0.0;
        for (size_t i = from; i < to; ++i) score += double(s[i]) * s[i + lag];
        if (score > bestScore * 1.02) {  // the first clear peak, not a multiple of it
            bestScore = score;
            best = lag;
        }
    }
    // Zero when no lag scores above zero.
    return best ? double(rate) / best : 0.0;
}

TEST(SoundVoice, SingsAtThePitchItIsGiven) {
    const int rate = 22050;
    for (double hz : {60.0, 110.0, 200.0}) {
        for (char vowel : {'a', 'i', 'g'}) {
            SCOPED_TRACE(testing::Message() << hz << " Hz on " << vowel);
            // Two keys 0.6 s apart hold one pitch and vowel; the voice comes out 0.65 s long,
            // 14332 samples once 14332.5 is truncated.
            const std::vector<VoiceKey> keys = {{0.0, hz, vowel, 1.0, 0.0}, {0.6, hz, vowel, 1.0, 0.0}};
            VoiceStyle style;
            // With jitter and shimmer zeroed, the test expects a steady pitch.
            style.jitter = 0.0;
            style.shimmer = 0.0;
            const auto voice = SingVoice(keys, style, rate);
            ASSERT_EQ(voice.size(), size_t(0.65 * rate));
            // Within 3%: at 110 Hz, 106.7 to 113.3 Hz, lags of about 195 to 206 samples.
            EXPECT_NEAR(PitchOf(voice, rate), hz, hz * 0.03);
        }
    }
}

}  // namespace
