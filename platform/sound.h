// The sound layer under the game: a sound system, loaded sounds and the
// channels that play them, in sound units with the axes x right, y up,
// z forward (left-handed). Every call returns a result code, 0 for success;
// SoundErrorString gives its text. Built over OpenAL Soft and libsndfile; tests
// choose OpenAL's null or wave output through ALSOFT_DRIVERS / ALSOFT_CONF, or
// render the mix themselves with SoundInitLoopback.
//
// All calls are made from one thread. Channel handles are plain values that
// name a channel and the one playback it was handed out for: once that
// playback has ended and the channel was taken for another sound, the old
// handle answers SoundErrorInvalidHandle.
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
    SoundErrorNot3D = 10,         // a position was given to a sound loaded without SoundMode3D
};

// Load modes.
constexpr int SoundModeDefault = 0;   // 2D: heard at the listener
constexpr int SoundMode3D = 16;       // positioned; mixed down to mono at load
constexpr int SoundModeHardware = 32; // no meaning here beyond 2D

// Init flags.
constexpr int SoundInitLoopback = 1 << 16;  // no device: the caller pulls the mix with SoundSystemRender
constexpr int SoundRenderRate = 44100;      // the loopback mix: interleaved stereo floats at this rate

const char* SoundErrorString(int result);

int SoundSystemCreate(SoundSystemHandle** system);
int SoundSystemInit(SoundSystemHandle* system, int maxChannels, int flags);
int SoundSystemUpdate(SoundSystemHandle* system);
// Forward and up must be unit vectors, perpendicular to each other.
int SoundSystemSetListener(SoundSystemHandle* system, int listener, const SoundVector* position,
                           const SoundVector* velocity, const SoundVector* forward, const SoundVector* up);
int SoundSystemGetListener(SoundSystemHandle* system, int listener, SoundVector* position, SoundVector* forward,
                           SoundVector* up);
// The channel that plays on channel index 0 .. maxChannels - 1 now (also an
// ended one that was not taken again).
int SoundSystemGetChannel(SoundSystemHandle* system, int channelIndex, ChannelHandle** channel);
// Loopback systems only: mixes the next frames into samples (2 floats a frame).
int SoundSystemRender(SoundSystemHandle* system, float* samples, int frames);
// Stops every channel and closes the output; the system's sounds and channels
// become invalid. The game never calls it; tests do.
int SoundSystemRelease(SoundSystemHandle* system);

int SoundCreate(SoundSystemHandle* system, const char* path, int mode, SoundHandle** sound);
// Decoded whole at load (WAV, MP3 and whatever else libsndfile reads).
int SoundGetInfo(SoundHandle* sound, int* channels, int* frames, int* rate);
// channelIndex -1 takes any free channel; when every channel is busy, the one
// closest to its end is taken over. A paused channel holds the sound
// until ChannelSetPaused(false).
int SoundPlay(SoundSystemHandle* system, int channelIndex, SoundHandle* sound, bool paused,
              ChannelHandle** channel);

int ChannelSet3DAttributes(ChannelHandle* channel, const SoundVector* position, const SoundVector* velocity);
int ChannelGet3DAttributes(ChannelHandle* channel, SoundVector* position);
int ChannelSetPaused(ChannelHandle* channel, bool paused);
int ChannelGetPaused(ChannelHandle* channel, bool* paused);
int ChannelSetVolume(ChannelHandle* channel, float volume);
int ChannelGetVolume(ChannelHandle* channel, float* volume);
int ChannelStop(ChannelHandle* channel);
// True while the sound plays or is held paused; false once it has ended or
// was stopped (until the channel is taken again: then the handle is invalid).
int ChannelIsPlaying(ChannelHandle* channel, bool* playing);
