#include "platform/sound_decode.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include "platform/sound.h"

int DecodeSoundFile(const char* path, bool mono, DecodedSound* out) {
    // Opening the file ourselves tells a missing file from one libsndfile cannot read.
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SoundErrorFileNotFound;
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, 1);
    if (!file) return SoundErrorFormat;
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(file);
        return SoundErrorFormat;
    }
    // Float files are scaled to the full 16-bit range rather than clipped.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

    // The frame count of a compressed file can be an estimate: read until the end.
    std::vector<int16_t> raw;
    const size_t chunk = 16384 * size_t(info.channels);
    for (;;) {
        const size_t used = raw.size();
        raw.resize(used + chunk);
        const sf_count_t got = sf_read_short(file, raw.data() + used, sf_count_t(chunk));
        raw.resize(used + size_t(got > 0 ? got : 0));
        if (got <= 0) break;
    }
    sf_close(file);
    const size_t frames = raw.size() / size_t(info.channels);
    if (frames == 0) return SoundErrorFormat;

    out->rate = info.samplerate;
    if (info.channels == 1 || (info.channels == 2 && !mono)) {
        out->channels = info.channels;
        raw.resize(frames * size_t(info.channels));
        out->samples = std::move(raw);
        return SoundOk;
    }
    out->channels = 1;
    out->samples.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += raw[f * info.channels + c];
        out->samples[f] = int16_t(sum / info.channels);
    }
    return SoundOk;
}
