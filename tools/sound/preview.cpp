/*
 * Turns a clip into a spectrogram picture. WriteSpectrogram steps through the clip in hops,
 * averages each 512-frame window's channels to mono and tapers it with a Hann window. It runs the
 * window through Fft and paints the lower half of the bins, in decibels, as one column, with the
 * highest pitch at the top. Heat maps each level onto the colour ramp.
 */
#include "tools/sound/preview.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "tools/canvas.h"

namespace {

const int Window = 512;  // samples per column; gives 256 rows

// In-place radix-2 transform: the first loop puts the elements in bit-reversed order, then
// butterflies merge ever longer runs; the size must be a power of two, as Window is.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        // Cosine and Sine take a fraction of a whole turn, as the phase accumulators elsewhere
        // show, so this is one step of 1/length of a turn backwards.
        const std::complex<double> turn(Cosine(-1.0 / double(length)), Sine(-1.0 / double(length)));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < length / 2; ++k) {
                const auto even = a[start + k], odd = a[start + k + length / 2] * w;
                a[start + k] = even + odd;
                a[start + k + length / 2] = even - odd;
                w *= turn;
            }
        }
    }
}

Rgb Heat(double level) {  // 0..1
    const double r = std::clamp(level * 3.0, 0.0, 1.0);
    const double g = std::clamp(level * 3.0 - 1.0, 0.0, 1.0);
    const double b = std::clamp(level * 3.0 - 2.0, 0.0, 1.0);
    return {uint8_t(r * 255), uint8_t(g * 255), uint8_t(b * 255)};
}

}  // namespace

void WriteSpectrogram(const std::string& path, const Clip& clip) {
    const size_t frames = clip.Frames();
    // At least 128 frames per hop, and for long clips about a thousandth of the clip: the music's
    // 1693440 frames give a hop of 1694 and 999 columns.
    const size_t hop = std::max<size_t>(128, frames / 1000 + 1);
    const int columns = int(std::max<size_t>(1, frames / hop));
    Canvas picture(columns, Window / 2);
    std::vector<std::complex<double>> buffer(Window);
    for (int column = 0; column < columns; ++column) {
        for (int i = 0; i < Window; ++i) {
            const size_t f = size_t(column) * hop + i;
            double mono = 0.0;
            if (f < frames)
                for (int c = 0; c < clip.channels; ++c) mono += clip.samples[f * clip.channels + c];
            const double hann = 0.5 - 0.5 * Cosine(double(i) / Window);
            buffer[i] = {mono / clip.channels * hann, 0.0};
        }
        Fft(buffer);
        for (int bin = 0; bin < Window / 2; ++bin) {
            // A full-scale sine under the Hann taper peaks near Window/4 in its bin, so it reads
            // as about 0 dB.
            const double magnitude = std::abs(buffer[bin]) / (Window / 4);
            // The tiny offset keeps a silent window from taking the log of zero.
            const double db = 20.0 * std::log10(magnitude + 1e-12);
            // -90 dB and below is black and 0 dB is white; bin 0 goes on the bottom row.
            picture.at(column, Window / 2 - 1 - bin) = Heat((db + 90.0) / 90.0);
        }
    }
    WritePng(path, picture);
}
