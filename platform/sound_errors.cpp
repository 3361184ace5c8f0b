/*
 * Turns each SoundResult code into a fixed message for SoundErrorString; any other value, negative
 * ones included, gets the default text. The strings are literals with static storage, so callers
 * can keep the pointer and must not free it. A code added to the enum reads as unknown until it
 * gets a case here.
 */
#include "platform/sound.h"

const char* SoundErrorString(int result) {
    switch (result) {
        case SoundOk: return "No errors.";
        case SoundErrorNoDevice: return "No sound output device could be opened.";
        case SoundErrorInitialised: return "The sound system is not initialised, or is already initialised.";
        case SoundErrorFileNotFound: return "File not found, or it could not be opened.";
        case SoundErrorFormat: return "The file is not a sound that can be decoded.";
        case SoundErrorMemory: return "Not enough memory or sound resources.";
        case SoundErrorInvalidHandle: return "The channel has ended and was reused, or never existed.";
        case SoundErrorNoFreeChannel: return "No free channel to play on.";
        case SoundErrorInvalidParameter: return "An invalid parameter was passed.";
        case SoundErrorOutput: return "The sound output failed.";
        case SoundErrorNot3D: return "The sound was loaded without 3D positioning.";
        default: return "Unknown sound error.";
    }
}
