// Stands in for the sound layer: every PlaySoundAt call is recorded with the
// sound and the place, so tests can check what was heard where. The sound
// handles are distinct fake addresses that are never dereferenced.
#include "tests/simulation/sound_double.h"

namespace {
SoundHandle* Fake(int n) { return reinterpret_cast<SoundHandle*>(static_cast<uintptr_t>(0x1000 + 16 * n)); }
}  // namespace

SoundSystemHandle* SoundSystem = nullptr;
SoundHandle* BoomSound = Fake(1);
SoundHandle* HitSound = Fake(2);
SoundHandle* TauntSounds[6] = {Fake(10), Fake(11), Fake(12), Fake(13), Fake(14), Fake(15)};
SoundHandle* NoMonstersSound = Fake(3);
SoundHandle* SplatSound = Fake(4);
SoundHandle* GrowlSounds[7] = {Fake(20), Fake(21), Fake(22), Fake(23), Fake(24), Fake(25), Fake(26)};
SoundHandle* MusicSound = nullptr;
ChannelHandle* MusicChannel = nullptr;

std::vector<PlayedSound> PlayedSounds;

void PlaySoundAt(SoundHandle* sound, Vec4 position) { PlayedSounds.push_back({sound, position}); }

int CountPlayed(SoundHandle* sound) {
    int n = 0;
    for (const PlayedSound& p : PlayedSounds) n += p.sound == sound;
    return n;
}

int CountPlayedOf(SoundHandle* const* sounds, int size) {
    int n = 0;
    for (int k = 0; k < size; ++k) n += CountPlayed(sounds[k]);
    return n;
}
