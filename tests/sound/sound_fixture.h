// Scratch sound files for the sound tests, written with libsndfile into a
// folder that is removed afterwards.
#pragma once
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/gloomwake-sound-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

    // Writes 16-bit frames; samples are interleaved, channels per frame.
    std::string WriteWav(const std::string& name, int channels, int rate, const std::vector<float>& samples) const {
        const std::string file = (path_ / name).string();
        SF_INFO info{};
        info.channels = channels;
        info.samplerate = rate;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        sf_writef_float(out, samples.data(), sf_count_t(samples.size() / channels));
        sf_close(out);
        return file;
    }

private:
    std::filesystem::path path_;
};

// A steady tone, the same on every channel unless the channel gains differ.
inline std::vector<float> Tone(int frames, int rate, std::vector<float> channelGains) {
    const size_t channels = channelGains.size();
    std::vector<float> samples(size_t(frames) * channels);
    for (int f = 0; f < frames; ++f) {
        const float value = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * f / rate));
        for (size_t c = 0; c < channels; ++c) samples[size_t(f) * channels + c] = value * channelGains[c];
    }
    return samples;
}
