/*
 * Each frame, puts the listener at the player, facing along the heading with y up, updates the
 * sound system and restarts the music when needed.
 */
#include <cmath>

#include "player/player.h"
#include "sound/sound.h"

void UpdateSoundListener() {
    const float h = PlayerHeading;
    const SoundVector position{PlayerPos.x * SoundScale, PlayerPos.z * SoundScale, PlayerPos.y * SoundScale};
    const SoundVector velocity{0.0f, 0.0f, 0.0f};
    const float s = std::sin(h), c = std::cos(h);
    const float length = std::sqrt(s * s + c * c) + NormaliseGuard;
    // The heading becomes (-sin, 0, cos) on the sound's x and forward axes.
    const SoundVector forward{-s / length, 0.0f, c / length};
    const SoundVector up{0.0f, 1.0f, 0.0f};
    SoundSystemSetListener(SoundSystem, 0, &position, &velocity, &forward, &up);
    SoundSystemUpdate(SoundSystem);

    // The music file does not loop: start it again once it has ended.
    bool playing = false;
    // A channel that cannot be queried counts as ended as well.
    if (ChannelIsPlaying(MusicChannel, &playing) != SoundOk || !playing) StartMusic();
}
