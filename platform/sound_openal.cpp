// The sound layer over OpenAL Soft: one context per system, one source per
// channel, one buffer per sound.
//
// Our axes are left-handed (x right, y up, z forward) and OpenAL's are
// right-handed (z toward the listener's back), so every position and direction
// crossing the layer has its z negated.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sound.h"
#include "platform/sound_decode.h"

// Owned by its system's sounds list, so the pointer SoundCreate hands out stays valid until
// CloseOutput clears that list; positioned decides the source's relative mode in SoundPlay and
// whether the 3D channel calls are accepted, and frames feeds the remaining-length estimate when a
// channel is taken over.
struct SoundHandle {
    SoundSystemHandle* system;
    ALuint buffer;
    bool positioned;
    int channels, frames, rate;
};

namespace {

// One per source, made in SoundSystemInit and kept for the system's life; sound stays set after
// the playback ends, and held is the only record of a paused start because the source itself then
// reads as stopped or initial.
struct Channel {
    ALuint source = 0;
    uint32_t generation = 0;  // counts the playbacks started on this source
    SoundHandle* sound = nullptr;
    bool held = false;        // started paused and not yet begun: OpenAL has no such state
};

}  // namespace

// A non-null device is what marks the system as initialised; render is filled only for loopback
// systems.
struct SoundSystemHandle {
    uint32_t id = 0;  // its place in Systems, plus one
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::vector<Channel> channels;
    std::vector<std::unique_ptr<SoundHandle>> sounds;
};

namespace {

// Every system made in this process, so that a channel handle (a plain
// number) can name its system. Released systems leave a null.
std::vector<SoundSystemHandle*> Systems;

// A channel handle packs system id (16 bits), channel index (16 bits) and the
// generation (32 bits, never 0 for a started playback).
ChannelHandle* MakeHandle(const SoundSystemHandle* system, int index, uint32_t generation) {
    // For system id 2, channel 3 and generation 5 the value is 0x0002000300000005; Resolve splits
    // it back the same way.
    const uint64_t value = (uint64_t(system->id) << 48) | (uint64_t(index) << 32) | generation;
    return reinterpret_cast<ChannelHandle*>(uintptr_t(value));
}

// Makes the system's context current; false if it has none.
bool Enter(SoundSystemHandle* system) {
    if (!system || !system->context) return false;
    // Every al* call acts on the current context, so with several systems each entry point comes
    // through here before touching OpenAL; the comparison skips a redundant switch.
    if (alcGetCurrentContext() != system->context) alcMakeContextCurrent(system->context);
    return true;
}

// The channel a handle names, with its context current, or null if the
// handle is stale or was never handed out.
Channel* Resolve(ChannelHandle* handle, SoundSystemHandle** owner = nullptr) {
    const uint64_t value = uint64_t(reinterpret_cast<uintptr_t>(handle));
    const uint32_t id = uint32_t(value >> 48);
    const uint32_t index = uint32_t(value >> 32) & 0xFFFF;
    const uint32_t generation = uint32_t(value);
    // Id 0 is never assigned and generation 0 never handed out, so a null handle is rejected here.
    if (id == 0 || id > Systems.size() || generation == 0) return nullptr;
    SoundSystemHandle* system = Systems[id - 1];
    if (!system || index >= system->channels.size() || !Enter(system)) return nullptr;
    Channel& channel = system->channels[index];
    // SoundPlay steps the generation on each new playback, so a handle from an earlier playback on
    // this channel fails this test and callers answer SoundErrorInvalidHandle.
    if (channel.generation != generation) return nullptr;
    if (owner) *owner = system;
    return &channel;
}

ALint SourceState(const Channel& channel) {
    // Stays AL_STOPPED if the query fails.
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    return state;
}

bool Busy(const Channel& channel) {
    // A held channel's source is not playing, yet it counts as busy so that it is not handed to
    // another sound while it waits to be unpaused.
    if (channel.held) return true;
    const ALint state = SourceState(channel);
    return state == AL_PLAYING || state == AL_PAUSED;
}

int FramesLeft(const Channel& channel) {
    if (!channel.sound) return 0;
    ALint offset = 0;
    alGetSourcei(channel.source, AL_SAMPLE_OFFSET, &offset);
    // AL_SAMPLE_OFFSET counts frames into the buffer: a 44100-frame sound at offset 11025 has
    // 33075 left. A channel that never played has no sound and scores 0.
    return channel.sound->frames - offset;
}

// Any free channel; when all are busy, the one with the fewest frames left.
int PickChannel(const SoundSystemHandle* system) {
    // Index 0 seeds the minimum; strict less-than keeps the lowest index on ties, so with 500, 200
    // and 200 frames left the second channel is taken.
    int best = 0, bestLeft = 0;
    for (size_t i = 0; i < system->channels.size(); ++i) {
        const Channel& channel = system->channels[i];
        // The first idle channel wins at once, lowest index first, before any takeover is
        // considered.
        if (!Busy(channel)) return int(i);
        const int left = FramesLeft(channel);
        if (i == 0 || left < bestLeft) {
            best = int(i);
            bestLeft = left;
        }
    }
    return best;
}

ALCdevice* OpenLoopback(LPALCRENDERSAMPLESSOFT* render, std::vector<ALCint>* attributes) {
    // A null return reaches SoundSystemInit as SoundErrorNoDevice, just like a failed device open.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    *render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !*render) return nullptr;
    // These format pairs go first; SoundSystemInit appends its own pairs and the single
    // terminating 0 to the same list.
    attributes->insert(attributes->end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                           ALC_FLOAT_SOFT, ALC_FREQUENCY, SoundRenderRate});
    return open(nullptr);
}

// Stops and deletes every channel and sound and closes the device.
void CloseOutput(SoundSystemHandle* system) {
    // Without a context no sources or buffers can be deleted, but the device is still closed
    // below. Sources are stopped and deleted, and the context unset, before it is destroyed,
    // because al* calls need it current.
    if (Enter(system)) {
        for (Channel& channel : system->channels) {
            if (!channel.source) continue;
            alSourceStop(channel.source);
            alDeleteSources(1, &channel.source);
        }
        for (auto& sound : system->sounds) alDeleteBuffers(1, &sound->buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(system->context);
    }
    // With device back to null, SoundSystemInit accepts this system again; clearing sounds frees
    // the SoundHandle objects, so any pointer a caller kept is invalid.
    if (system->device) alcCloseDevice(system->device);
    system->channels.clear();
    system->sounds.clear();
    system->context = nullptr;
    system->device = nullptr;
}

// The game never closes its sound system; OpenAL would complain about the
// open device on standard error after the terminal has been given back.
// Registered after the terminal's own exit handler, so it runs before it.
void CloseAllAtExit() {
    // Released systems are already closed and leave a null, so they are skipped.
    for (SoundSystemHandle* system : Systems)
        if (system) CloseOutput(system);
}

}  // namespace

int SoundSystemCreate(SoundSystemHandle** system) {
    if (!system) return SoundErrorInvalidParameter;
    // The id must fit the handle's 16 bits; slots of released systems are never reused, so they
    // count toward this limit.
    if (Systems.size() >= 0xFFFF) return SoundErrorMemory;
    auto* created = new SoundSystemHandle;
    Systems.push_back(created);
    // Assigned after the push so the id is the new index plus one.
    created->id = uint32_t(Systems.size());
    *system = created;
    return SoundOk;
}

int SoundSystemInit(SoundSystemHandle* system, int maxChannels, int flags) {
    if (!system) return SoundErrorInvalidParameter;
    if (system->device) return SoundErrorInitialised;
    // The index must fit the handle's 16-bit field.
    if (maxChannels < 1 || maxChannels > 0xFFFF) return SoundErrorInvalidParameter;

    std::vector<ALCint> attributes;
    system->loopback = (flags & SoundInitLoopback) != 0;
    // The loopback path also fills render and the format attributes used for the context below.
    system->device = system->loopback ? OpenLoopback(&system->render, &attributes) : alcOpenDevice(nullptr);
    if (!system->device) return SoundErrorNoDevice;
    // Plain stereo panning (no head-related filters), and room for every
    // channel to play a mono or a stereo sound.
    attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, maxChannels,
                                         ALC_STEREO_SOURCES, maxChannels, 0});
    system->context = alcCreateContext(system->device, attributes.data());
    // The device is closed and cleared so a later SoundSystemInit can try again.
    if (!system->context) {
        alcCloseDevice(system->device);
        system->device = nullptr;
        return SoundErrorOutput;
    }
    // A function-local static registers the exit handler once per process, on the first context
    // created, however many systems follow.
    static const bool closeAtExit = std::atexit(CloseAllAtExit) == 0;
    (void)closeAtExit;
    // The distance model and Doppler factor are per-context, so this system's context must be
    // current first; a factor of 0 means velocities change no pitch.
    Enter(system);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);

    system->channels.resize(size_t(maxChannels));
    for (Channel& channel : system->channels) {
        // Clears any earlier error so the check below sees only this alGenSources.
        alGetError();
        alGenSources(1, &channel.source);
        if (alGetError() != AL_NO_ERROR) {
            // Zeroed so CloseOutput skips the source that was never made while deleting the ones
            // before it.
            channel.source = 0;
            CloseOutput(system);
            return SoundErrorMemory;
        }
        // With the clamped inverse model, gain is 1 / (1 + (d - 1)) for distance d clamped to
        // 1..10000: a sound 4 units away plays at 0.25, and nothing nearer than 1 unit gets
        // louder.
        alSourcef(channel.source, AL_REFERENCE_DISTANCE, 1.0f);
        alSourcef(channel.source, AL_MAX_DISTANCE, 10000.0f);
        alSourcef(channel.source, AL_ROLLOFF_FACTOR, 1.0f);
    }
    return SoundOk;
}

int SoundSystemUpdate(SoundSystemHandle* system) {
    if (!Enter(system)) return SoundErrorInitialised;
    // Without the disconnect extension a lost device cannot be detected and the update reports
    // success.
    if (alcIsExtensionPresent(system->device, "ALC_EXT_disconnect")) {
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(system->device, ALC_CONNECTED, 1, &connected);
        if (!connected) return SoundErrorOutput;
    }
    return SoundOk;
}

int SoundSystemSetListener(SoundSystemHandle* system, int listener, const SoundVector* position,
                           const SoundVector* velocity, const SoundVector* forward, const SoundVector* up) {
    if (!Enter(system)) return SoundErrorInitialised;
    // Listener 0 is the only one; forward and up must come together since OpenAL sets them as one
    // orientation.
    if (listener != 0 || (!forward) != (!up)) return SoundErrorInvalidParameter;
    if (position) alListener3f(AL_POSITION, position->x, position->y, -position->z);
    if (velocity) alListener3f(AL_VELOCITY, velocity->x, velocity->y, -velocity->z);
    if (forward) {
        // OpenAL's orientation is the 'at' vector followed by the up vector.
        const ALfloat orientation[6] = {forward->x, forward->y, -forward->z, up->x, up->y, -up->z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    return SoundOk;
}

int SoundSystemGetListener(SoundSystemHandle* system, int listener, SoundVector* position, SoundVector* forward,
                           SoundVector* up) {
    if (!Enter(system)) return SoundErrorInitialised;
    if (listener != 0) return SoundErrorInvalidParameter;
    ALfloat p[3], o[6];
    alGetListenerfv(AL_POSITION, p);
    alGetListenerfv(AL_ORIENTATION, o);
    // Negating z again returns the layer's own axes, so a get after a set gives back what was set.
    if (position) *position = {p[0], p[1], -p[2]};
    if (forward) *forward = {o[0], o[1], -o[2]};
    if (up) *up = {o[3], o[4], -o[5]};
    return SoundOk;
}

int SoundSystemGetChannel(SoundSystemHandle* system, int channelIndex, ChannelHandle** channel) {
    if (!Enter(system)) return SoundErrorInitialised;
    if (!channel || channelIndex < 0 || size_t(channelIndex) >= system->channels.size())
        return SoundErrorInvalidParameter;
    // A channel still on its last playback yields a handle even when that playback has ended;
    // generation 0 means the channel never played, so no handle exists.
    const uint32_t generation = system->channels[size_t(channelIndex)].generation;
    *channel = generation ? MakeHandle(system, channelIndex, generation) : nullptr;
    return generation ? SoundOk : SoundErrorInvalidHandle;
}

int SoundSystemRender(SoundSystemHandle* system, float* samples, int frames) {
    if (!Enter(system)) return SoundErrorInitialised;
    // frames may be 0; samples must hold 2 floats per frame.
    if (!system->loopback || !samples || frames < 0) return SoundErrorInvalidParameter;
    system->render(system->device, samples, frames);
    return SoundOk;
}

int SoundSystemRelease(SoundSystemHandle* system) {
    if (!system || system->id == 0 || system->id > Systems.size() || Systems[system->id - 1] != system)
        return SoundErrorInvalidParameter;
    CloseOutput(system);
    // The slot is nulled rather than removed so every other system keeps its id and its handles
    // keep resolving.
    Systems[system->id - 1] = nullptr;
    delete system;
    return SoundOk;
}

int SoundCreate(SoundSystemHandle* system, const char* path, int mode, SoundHandle** sound) {
    if (!Enter(system)) return SoundErrorInitialised;
    if (!path || !sound) return SoundErrorInvalidParameter;
    // A 3D sound is decoded as mono, since OpenAL positions only mono buffers.
    const bool positioned = (mode & SoundMode3D) != 0;
    DecodedSound decoded;
    const int result = DecodeSoundFile(path, positioned, &decoded);
    if (result != SoundOk) return result;

    auto loaded = std::make_unique<SoundHandle>();
    alGetError();
    alGenBuffers(1, &loaded->buffer);
    // Returning here lets the unique_ptr free the unfinished SoundHandle.
    if (alGetError() != AL_NO_ERROR) return SoundErrorMemory;
    // DecodeSoundFile leaves 1 or 2 channels, so anything not mono is stereo; the size is in
    // bytes.
    alBufferData(loaded->buffer, decoded.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 decoded.samples.data(), ALsizei(decoded.samples.size() * sizeof(int16_t)), decoded.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &loaded->buffer);
        return SoundErrorMemory;
    }
    loaded->system = system;
    loaded->positioned = positioned;
    loaded->channels = decoded.channels;
    loaded->frames = decoded.Frames();
    loaded->rate = decoded.rate;
    *sound = loaded.get();
    // The object does not move with the unique_ptr, so the pointer taken just before stays valid
    // while the system owns it.
    system->sounds.push_back(std::move(loaded));
    return SoundOk;
}

// Reads only the stored fields, so it needs no current context.
int SoundGetInfo(SoundHandle* sound, int* channels, int* frames, int* rate) {
    if (!sound) return SoundErrorInvalidParameter;
    if (channels) *channels = sound->channels;
    if (frames) *frames = sound->frames;
    if (rate) *rate = sound->rate;
    return SoundOk;
}

int SoundPlay(SoundSystemHandle* system, int channelIndex, SoundHandle* sound, bool paused,
              ChannelHandle** channel) {
    if (!Enter(system)) return SoundErrorInitialised;
    // The sound's buffer lives in its own system's context, so a sound from another system is
    // refused.
    if (!sound || sound->system != system || channelIndex < -1 ||
        channelIndex >= int(system->channels.size()))
        return SoundErrorInvalidParameter;
    // An explicit index takes that channel even if a sound is playing on it.
    const int index = channelIndex >= 0 ? channelIndex : PickChannel(system);
    Channel& target = system->channels[size_t(index)];

    alGetError();
    // Stopped before the buffer is swapped, since OpenAL refuses a new buffer on a playing or
    // paused source; gain, position and velocity are then reset so nothing carries over from the
    // previous playback.
    alSourceStop(target.source);
    alSourcei(target.source, AL_BUFFER, ALint(sound->buffer));
    alSourcef(target.source, AL_GAIN, 1.0f);
    alSource3f(target.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(target.source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    // A 2D sound sits on the listener; a 3D one starts at the origin until placed.
    alSourcei(target.source, AL_SOURCE_RELATIVE, sound->positioned ? AL_FALSE : AL_TRUE);
    // Stepping the generation invalidates every handle from the previous playback; after
    // 0xFFFFFFFF it wraps to 0 and is moved to 1.
    if (++target.generation == 0) target.generation = 1;
    target.sound = sound;
    target.held = paused;
    if (!paused) alSourcePlay(target.source);
    // On failure the generation has already moved on, so earlier handles are invalid too, but no
    // new handle is given out.
    if (alGetError() != AL_NO_ERROR) {
        target.held = false;
        return SoundErrorOutput;
    }
    if (channel) *channel = MakeHandle(system, index, target.generation);
    return SoundOk;
}

int ChannelSet3DAttributes(ChannelHandle* handle, const SoundVector* position, const SoundVector* velocity) {
    Channel* channel = Resolve(handle);
    if (!channel) return SoundErrorInvalidHandle;
    // Resolve only succeeds once SoundPlay has run on the channel, which also set sound, so it is
    // not null here.
    if (!channel->sound->positioned) return SoundErrorNot3D;
    if (position) alSource3f(channel->source, AL_POSITION, position->x, position->y, -position->z);
    if (velocity) alSource3f(channel->source, AL_VELOCITY, velocity->x, velocity->y, -velocity->z);
    return SoundOk;
}

int ChannelGet3DAttributes(ChannelHandle* handle, SoundVector* position) {
    Channel* channel = Resolve(handle);
    if (!channel) return SoundErrorInvalidHandle;
    if (!channel->sound->positioned) return SoundErrorNot3D;
    ALfloat p[3];
    alGetSourcefv(channel->source, AL_POSITION, p);
    if (position) *position = {p[0], p[1], -p[2]};
    return SoundOk;
}

int ChannelSetPaused(ChannelHandle* handle, bool paused) {
    Channel* channel = Resolve(handle);
    if (!channel) return SoundErrorInvalidHandle;
    const ALint state = SourceState(*channel);
    // Pausing a held channel changes nothing: it stays held until unpaused. A stopped or ended
    // channel is neither paused nor restarted.
    if (paused && state == AL_PLAYING) alSourcePause(channel->source);
    // Either a paused start or a real pause resumes with alSourcePlay.
    if (!paused && (channel->held || state == AL_PAUSED)) {
        channel->held = false;
        alSourcePlay(channel->source);
    }
    return SoundOk;
}

int ChannelGetPaused(ChannelHandle* handle, bool* paused) {
    Channel* channel = Resolve(handle);
    if (!channel) return SoundErrorInvalidHandle;
    // A held start reads as paused although its source is not.
    if (paused) *paused = channel->held || SourceState(*channel) == AL_PAUSED;
    return SoundOk;
}

int ChannelSetVolume(ChannelHandle* handle, float volume) {
    Channel* channel = Resolve(handle);
    if (!channel) return SoundErrorInvalidHandle;
    // Written this way round so a NaN as well as a negative volume is refused; there is no upper
    // limit.
    if (!(volume >= 0.0f)) return SoundErrorInvalidParameter;
    alSourcef(channel->source, AL_GAIN, volume);
    return SoundOk;
}

int ChannelGetVolume(ChannelHandle* handle, float* volume) {
    Channel* channel = Resolve(handle);
    if (!channel) return SoundErrorInvalidHandle;
    if (volume) alGetSourcef(channel->source, AL_GAIN, volume);
    return SoundOk;
}

int ChannelStop(ChannelHandle* handle) {
    Channel* channel = Resolve(handle);
    if (!channel) return SoundErrorInvalidHandle;
    // Cleared so a held channel stops counting as busy.
    channel->held = false;
    alSourceStop(channel->source);
    return SoundOk;
}

int ChannelIsPlaying(ChannelHandle* handle, bool* playing) {
    Channel* channel = Resolve(handle);
    if (!channel) return SoundErrorInvalidHandle;
    // Paused and held playbacks count as playing; an ended one reads false until its channel is
    // taken again.
    if (playing) *playing = Busy(*channel);
    return SoundOk;
}
