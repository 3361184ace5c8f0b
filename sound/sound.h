// The sound bank and playback: sounds loaded once at start-up, played at a
// place in the world, the listener following the player, and the music that
// plays quietly and starts again whenever it has ended.
//
// InitSound runs once as the last step of start-up; PlaySoundAt is called by
// the world simulation; UpdateSoundListener once per frame after it. A failing
// call prints "FMOD error! (code) text" and ends the process with code -1.
#pragma once
#include "platform/sound.h"
#include "shell/vec4.h"

extern SoundSystemHandle* SoundSystem;
extern SoundHandle* BoomSound;
extern SoundHandle* HitSound;
extern SoundHandle* TauntSounds[6];
extern SoundHandle* NoMonstersSound;
extern SoundHandle* SplatSound;
extern SoundHandle* GrowlSounds[7];
extern SoundHandle* MusicSound;
extern ChannelHandle* MusicChannel;

// World units to sound units; the sound axes are x, up, forward.
constexpr float SoundScale = 0.5f;

void InitSound();
void PlaySoundAt(SoundHandle* sound, Vec4 position);
void UpdateSoundListener();

// Ends the process with the report unless result is SoundOk.
void CheckSound(int result);
// Plays MusicSound unpaused into MusicChannel at a tenth of full volume.
void StartMusic();
