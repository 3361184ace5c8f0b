// Which keys are held, from the press / repeat / release events a terminal sends.
//
// With the kitty keyboard protocol the terminal reports releases, so a key is
// down exactly from its press to its release. Other terminals send only the
// press and then the auto-repeats of the last key held, so there a key counts
// as down from its press until no repeat has come for a little longer than
// the auto-repeat delay:
//   - FirstRepeatWaitMs after a press (common delays are 250 to 660 ms), then
//   - NextRepeatWaitMs after a repeat (common repeat rates are 25 to 40 Hz).
// A tap therefore reads as held for about half a second, and a key held while
// another is pressed reads as released once the terminal stops repeating it.
// The heuristic covers only the keys that walk and turn (letters, arrows).
// Escape, Enter, Space and the digits act on a press, and a tap read as held
// would do harm (a tap of Escape in play would still be down when the menu
// looks at it and end the game), so there each press and each auto-repeat
// reads once and the key never reads as held.
#pragma once
#include <cstdint>

class KeyTracker {
public:
    static constexpr uint32_t FirstRepeatWaitMs = 560;
    static constexpr uint32_t NextRepeatWaitMs = 120;

    // exact: releases are reported (kitty protocol).
    void SetExact(bool exact) { exact_ = exact; }
    bool Exact() const { return exact_; }

    // plain: no release will follow this press even in exact mode.
    void Press(int key, uint32_t now, bool plain = false);
    void Repeat(int key, uint32_t now);
    void Release(int key);
    void ReleaseAll();
    // Non-zero when the key is down now or was pressed since its previous Query.
    int Query(int key, uint32_t now);

private:
    struct Key {
        bool down = false;
        bool pressedSinceQuery = false;
        bool repeating = false;
        bool timed = false;  // released by the hold heuristic, not by a report
        uint32_t lastSeen = 0;
    };
    bool exact_ = false;
    Key keys_[256];
};
