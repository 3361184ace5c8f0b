// Stands in for playback: every PlaySoundAt call is recorded with the sound
// and the place, so tests can check what was heard where. The bank's sound
// slots hold distinct fake addresses that are never dereferenced.
#include "tests/simulation/sound_double.h"

namespace {
SoundHandle* Fake(int n) { return reinterpret_cast<SoundHandle*>(static_cast<uintptr_t>(0x1000 + 16 * n)); }

// The bank's own slots get the fake handles before any test runs.
const bool FakeHandlesInstalled = [] {
    BoomSound = Fake(1);
    HitSound = Fake(2);
    for (int n = 0; n < 6; ++n) TauntSounds[n] = Fake(10 + n);
    NoMonstersSound = Fake(3);
    SplatSound = Fake(4);
    for (int n = 0; n < 7; ++n) GrowlSounds[n] = Fake(20 + n);
    return true;
}();
}  // namespace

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
