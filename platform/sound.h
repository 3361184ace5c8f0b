// The sound layer under the game: a sound system, loaded sounds and the
// channels that play them, in sound units with the axes x right, y up,
// z forward (left-handed). Every call returns a result code, 0 for success;
// SoundErrorString gives its text. Built over OpenAL Soft and libsndfile; tests
// choose OpenAL's null, wave or loopback output through ALSOFT_DRIVERS /
// ALSOFT_CONF.
#pragma once

struct SoundSystemHandle;
struct SoundHandle;
struct ChannelHandle;

struct SoundVector {
    float x, y, z;
};

enum SoundResult : int {
    SoundOk = 0,
    SoundErrorNoDevice = 1,       // no output device could be opened
    SoundErrorInitialised = 2,    // the system is not initialised, or already is
    SoundErrorFileNotFound = 3,   // the file does not exist or cannot be opened
    SoundErrorFormat = 4,         // the file is not a sound the layer can decode
    SoundErrorMemory = 5,
    SoundErrorInvalidHandle = 6,  // the channel has ended and was reused, or never existed
    SoundErrorNoFreeChannel = 7,
    SoundErrorInvalidParameter = 8,
    SoundErrorOutput = 9,         // the output failed (the device went away)
};

// Load modes.
constexpr int SoundModeDefault = 0;   // 2D: heard at the listener
constexpr int SoundMode3D = 16;       // positioned; mixed down to mono at load
constexpr int SoundModeHardware = 32; // no meaning here beyond 2D

const char* SoundErrorString(int result);

int SoundSystemCreate(SoundSystemHandle** system);
int SoundSystemInit(SoundSystemHandle* system, int maxChannels, int flags);
int SoundSystemUpdate(SoundSystemHandle* system);
int SoundSystemSetListener(SoundSystemHandle* system, int listener, const SoundVector* position,
                           const SoundVector* velocity, const SoundVector* forward, const SoundVector* up);

int SoundCreate(SoundSystemHandle* system, const char* path, int mode, SoundHandle** sound);
// channelIndex -1 takes any free channel. A paused channel holds the sound
// until ChannelSetPaused(false).
int SoundPlay(SoundSystemHandle* system, int channelIndex, SoundHandle* sound, bool paused,
              ChannelHandle** channel);

int ChannelSet3DAttributes(ChannelHandle* channel, const SoundVector* position, const SoundVector* velocity);
int ChannelSetPaused(ChannelHandle* channel, bool paused);
int ChannelSetVolume(ChannelHandle* channel, float volume);
int ChannelIsPlaying(ChannelHandle* channel, bool* playing);
