// Reading a whole sound file into 16-bit samples for the sound layer.
#pragma once
#include <cstdint>
#include <vector>

struct DecodedSound {
    int channels = 0;  // 1 or 2 after decoding
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
    int Frames() const { return channels ? int(samples.size() / channels) : 0; }
};

// Returns a SoundResult. More than two channels, or any channels when mono is
// asked for, are mixed down to one by averaging.
int DecodeSoundFile(const char* path, bool mono, DecodedSound* out);
