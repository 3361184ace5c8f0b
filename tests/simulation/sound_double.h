// The recording stand-in for PlaySoundAt used by the simulation tests.
#pragma once
#include <cstdint>
#include <vector>

#include "sound/sound.h"

struct PlayedSound {
    SoundHandle* sound;
    Vec4 position;
};
extern std::vector<PlayedSound> PlayedSounds;

int CountPlayed(SoundHandle* sound);
int CountPlayedOf(SoundHandle* const* sounds, int size);
