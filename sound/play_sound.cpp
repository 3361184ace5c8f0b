#include "sound/sound.h"

void PlaySoundAt(SoundHandle* sound, Vec4 position) {
    ChannelHandle* channel = nullptr;
    CheckSound(SoundPlay(SoundSystem, -1, sound, true, &channel));
    // Placed before it is heard; a 2D sound refuses the position, which does no harm.
    const SoundVector place{position.x * SoundScale, position.z * SoundScale, position.y * SoundScale};
    const SoundVector still{0.0f, 0.0f, 0.0f};
    ChannelSet3DAttributes(channel, &place, &still);
    ChannelSetPaused(channel, false);
}
