// Spectrogram pictures of the sounds, for reviewing them by eye: time runs
// left to right, pitch bottom to top (up to half the sample rate), and
// loudness from black through red and yellow to white over 90 dB.
#pragma once
#include <string>

#include "tools/sound/synth.h"

void WriteSpectrogram(const std::string& path, const Clip& clip);
