// Held keys from terminal key events: exact with release reports, a hold
// heuristic without.
#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal/key_tracker.h"

namespace {
enum Op { PressKey, TypeKey, RepeatKey, ReleaseKey, FocusLost, Query };
struct Step {
    uint32_t time;
    Op op;
    int key;
    // Query results are compared as non-zero versus zero.
    bool expectDown = false;  // for Query: non-zero expected
};
struct TrackerCase {
    const char* name;
    // Passed to SetExact. True trusts release events; false leaves holding to the timing
    // heuristic.
    bool exact;
    std::vector<Step> steps;
};

// The two repeat waits come from KeyTracker itself, so the timelines follow any change to them.
constexpr uint32_t First = KeyTracker::FirstRepeatWaitMs;
constexpr uint32_t Next = KeyTracker::NextRepeatWaitMs;

// Times in each case only rise. Press, Repeat and Query take the time, while Release and
// ReleaseAll take none.
const std::vector<TrackerCase> Cases = {
    {"exact: held until released, however long", true,
     {{0, PressKey, 'W'}, {5000, Query, 'W', true}, {5001, ReleaseKey, 'W'}, {5002, Query, 'W', false}}},
    {"exact: a tap between two queries still reads once", true,
     {{0, Query, 'W', false}, {10, PressKey, 'W'}, {20, ReleaseKey, 'W'}, {30, Query, 'W', true}, {40, Query, 'W', false}}},
    {"exact: several keys held together", true,
     {{0, PressKey, 'W'}, {5, PressKey, 'Q'}, {10, Query, 'W', true}, {10, Query, 'Q', true},
      {20, ReleaseKey, 'W'}, {30, Query, 'W', false}, {30, Query, 'Q', true}}},
    {"exact: focus loss releases everything", true,
     {{0, PressKey, 'W'}, {10, Query, 'W', true}, {20, FocusLost, 0}, {30, Query, 'W', false}}},
    {"exact: a key typed before release reports began is released by the heuristic", true,
     {{0, TypeKey, 'W'}, {10, Query, 'W', true}, {First + 10, Query, 'W', false}, {First + 20, PressKey, 'W'},
      {5000, Query, 'W', true}}},
    {"heuristic: a press holds through the repeat delay", false,
     {{0, PressKey, 'W'}, {First - 10, Query, 'W', true}, {First + 10, Query, 'W', false}}},
    {"heuristic: repeats keep it held, silence releases it", false,
     {{0, PressKey, 'W'}, {500, RepeatKey, 'W'}, {530, RepeatKey, 'W'}, {530 + Next - 10, Query, 'W', true},
      {530 + Next + 10, Query, 'W', false}}},
    {"heuristic: presses of a held key are its repeats", false,
     {{0, PressKey, 'D'}, {10, Query, 'D', true}, {500, PressKey, 'D'}, {540, PressKey, 'D'},
      {540 + Next + 10, Query, 'D', false}}},
    {"heuristic: a new press after release is a fresh hold", false,
     {{0, PressKey, 'D'}, {10, Query, 'D', true}, {First + 100, Query, 'D', false}, {First + 200, PressKey, 'D'},
      {First + 210, Query, 'D', true}, {First + 200 + Next + 50, Query, 'D', true}}},
    {"heuristic: a tap shorter than one frame is seen once released", false,
     {{0, PressKey, 'W'}, {2000, Query, 'W', true}, {2001, Query, 'W', false}}},
    {"heuristic: a tap of Escape is not still down 300 ms later", false,
     {{0, PressKey, 0x1B}, {10, Query, 0x1B, true}, {310, Query, 0x1B, false}}},
    {"heuristic: Space, Enter and digits read once per press or repeat", false,
     {{0, PressKey, ' '}, {0, PressKey, 0x0D}, {0, PressKey, '3'}, {5, Query, ' ', true}, {5, Query, 0x0D, true},
      {5, Query, '3', true}, {20, Query, ' ', false}, {500, PressKey, ' '}, {510, Query, ' ', true},
      {520, Query, ' ', false}}},
};

// Each case starts from a fresh tracker. The steps run in order, so an earlier Query can change
// what a later one reads, as in the tap cases where a second query reads false.
TEST(KeyTracker, Timelines) {
    for (const TrackerCase& c : Cases) {
        KeyTracker keys;
        keys.SetExact(c.exact);
        for (const Step& s : c.steps) {
            switch (s.op) {
                case PressKey: keys.Press(s.key, s.time); break;
                // The third argument marks the key as typed. The "typed before release reports
                // began" case shows that such a key falls to the heuristic even in exact mode.
                case TypeKey: keys.Press(s.key, s.time, true); break;
                case RepeatKey: keys.Repeat(s.key, s.time); break;
                case ReleaseKey: keys.Release(s.key); break;
                case FocusLost: keys.ReleaseAll(); break;
                case Query:
                    // Query takes the time because a heuristic hold ends after a wait, not on an
                    // event.
                    EXPECT_EQ(keys.Query(s.key, s.time) != 0, s.expectDown) << c.name << ", query at " << s.time;
                    break;
            }
        }
    }
}
}  // namespace
