/*
 * Keeps one record per key code from 1 to 255, set by Press, Repeat, Release and ReleaseAll and
 * read by Query. In timed mode, Query also ends a hold whose repeats have stopped, and each read
 * clears the pressed-since-query mark.
 */
#include "platform/terminal/key_tracker.h"

#include "platform/keys.h"

namespace {
bool HeldByRepeats(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= VK_LEFT && key <= VK_DOWN);
}
}  // namespace

void KeyTracker::Press(int key, uint32_t now, bool plain) {
    if (key <= 0 || key > 255) return;
    Key& k = keys_[key];
    // A key is timed when no releases are reported or the press is plain. Among timed keys only
    // letters and arrows can be held; any other timed key just sets the mark.
    bool timed = !exact_ || plain;
    if (timed && !HeldByRepeats(key)) {
        k.pressedSinceQuery = true;
        return;
    }
    // Without releases, another press of a key still held is its auto-repeat.
    if (timed && k.down && k.timed &&
        uint32_t(now - k.lastSeen) <= (k.repeating ? NextRepeatWaitMs : FirstRepeatWaitMs)) {
        Repeat(key, now);
        return;
    }
    k.timed = timed;
    k.down = true;
    k.pressedSinceQuery = true;
    k.repeating = false;
    k.lastSeen = now;
}

void KeyTracker::Repeat(int key, uint32_t now) {
    if (key <= 0 || key > 255) return;
    Key& k = keys_[key];
    if (!exact_ && !HeldByRepeats(key)) {
        k.pressedSinceQuery = true;
        return;
    }
    // A repeat that starts a hold in exact mode is not timed, so only its release ends it.
    if (!k.down) k.timed = !exact_;
    // A repeat whose press was lost (focus came back with the key held).
    if (!k.down) k.pressedSinceQuery = true;
    k.down = true;
    k.repeating = true;
    k.lastSeen = now;
}

void KeyTracker::Release(int key) {
    if (key <= 0 || key > 255) return;
    keys_[key].down = false;
}

void KeyTracker::ReleaseAll() {
    for (Key& k : keys_) k.down = false;
}

int KeyTracker::Query(int key, uint32_t now) {
    if (key <= 0 || key > 255) return 0;
    Key& k = keys_[key];
    if (k.timed && k.down && uint32_t(now - k.lastSeen) > (k.repeating ? NextRepeatWaitMs : FirstRepeatWaitMs))
        k.down = false;
    // Example: a letter tapped at 1000 in timed mode reads 0x8001 when queried at 1300. Queried
    // again at 1600 it reads 0, since 600 exceeds 560.
    int state = (k.down ? 0x8000 : 0) | (k.pressedSinceQuery ? 1 : 0);
    k.pressedSinceQuery = false;
    return state;
}
