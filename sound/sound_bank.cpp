/*
 * Owns the handles declared in sound.h. InitSound creates the system, then loads each file through
 * LoadSound, which passes every result to CheckSound, so a missing file stops start-up there. The
 * intro plays before the other files are loaded. StartMusic is also called by the listener update
 * whenever the music has ended.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/console_out.h"
#include "player/player.h"
#include "sound/sound.h"

SoundSystemHandle* SoundSystem;
SoundHandle* BoomSound;
SoundHandle* HitSound;
SoundHandle* TauntSounds[6];
SoundHandle* NoMonstersSound;
SoundHandle* SplatSound;
SoundHandle* GrowlSounds[7];
SoundHandle* MusicSound;
ChannelHandle* MusicChannel;

void CheckSound(int result) {
    if (result == SoundOk) return;
    // The game may own the terminal: give it back so that the report is readable.
    ConsoleRestore();
    printf("FMOD error! (%d) %s\n", result, SoundErrorString(result));
    exit(-1);
}

namespace {

SoundHandle* LoadSound(const char* path, int mode) {
    SoundHandle* sound = nullptr;
    CheckSound(SoundCreate(SoundSystem, path, mode, &sound));
    return sound;
}

SoundHandle* LoadNumberedSound(const char* format, int number, int mode) {
    char path[64];
    // Example: "z00%d.wav" with 3 gives "z003.wav". A longer path is cut at 63 characters.
    snprintf(path, sizeof path, format, number);
    return LoadSound(path, mode);
}

}  // namespace

void StartMusic() {
    const int result = SoundPlay(SoundSystem, -1, MusicSound, false, &MusicChannel);
    ChannelSetVolume(MusicChannel, 0.1f);
    // The result is only checked after the volume call, so a failed play still ends the process
    // here.
    CheckSound(result);
}

void InitSound() {
    CheckSound(SoundSystemCreate(&SoundSystem));
    CheckSound(SoundSystemInit(SoundSystem, 100, 0));

    // The intro's handle is not kept. It plays at the player's position as it stands during
    // start-up.
    PlaySoundAt(LoadSound("data/sounds/intro.wav", SoundModeDefault), PlayerPos);

    BoomSound = LoadSound("data/sounds/boom.wav", SoundMode3D);
    HitSound = LoadSound("data/sounds/hit.wav", SoundModeDefault);
    // Files numbered 0 .. 5 for the taunts and 0 .. 6 for the growls.
    for (int i = 0; i < 6; ++i) TauntSounds[i] = LoadNumberedSound("data/sounds/kto_iz_nas_%d.wav", i, SoundModeDefault);
    NoMonstersSound = LoadSound("data/sounds/no_monsters.wav", SoundModeDefault);
    SplatSound = LoadSound("data/sounds/splat.wav", SoundMode3D);
    for (int i = 0; i < 7; ++i) GrowlSounds[i] = LoadNumberedSound("data/sounds/z00%d.wav", i, SoundMode3D);
    MusicSound = LoadSound("data/music/music.mp3", SoundModeHardware);

    StartMusic();
}
