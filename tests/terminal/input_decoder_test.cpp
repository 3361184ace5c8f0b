// Terminal byte streams as real terminals send them, decoded whole and split
// at every possible byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/terminal/input_decoder.h"

namespace {
using T = InputEventType;
// Fields are set in aggregate order: type, key, x, y, plain. Typed marks keys that arrived as
// plain bytes rather than as sequences, and the cases expect lowercase and uppercase letters alike
// to give the uppercase key code.
InputEvent Press(int key) { return {T::KeyPress, key}; }
InputEvent Typed(int key) { return {T::KeyPress, key, 0, 0, true}; }
InputEvent Repeat(int key) { return {T::KeyRepeat, key}; }
InputEvent Release(int key) { return {T::KeyRelease, key}; }
InputEvent Mouse(int x, int y) { return {T::MouseMove, 0, x, y}; }
InputEvent Of(T type) { return {type}; }

// Prints events as {type,key,x,y[,plain]} so that a failed comparison shows what was decoded.
std::string Describe(const std::vector<InputEvent>& events) {
    std::string s;
    for (const InputEvent& e : events)
        s += "{" + std::to_string(int(e.type)) + "," + std::to_string(e.key) + "," + std::to_string(e.x) + "," +
             std::to_string(e.y) + (e.plain ? ",plain" : "") + "} ";
    return s;
}

struct DecoderCase {
    const char* name;
    std::string bytes;
    std::vector<InputEvent> expected;
    // Zero means results are read at the same instant as the bytes, so a trailing Escape or an
    // unfinished sequence is still held back.
    uint32_t quietFor = 0;  // ms of silence after the bytes before reading the result
};

const std::vector<DecoderCase> Cases = {
    {"legacy letters, digits, space, enter", "wQ5 \r", {Typed('W'), Typed('Q'), Typed('5'), Typed(VK_SPACE), Typed(VK_RETURN)}},
    {"legacy arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {Press(VK_UP), Press(VK_DOWN), Press(VK_RIGHT), Press(VK_LEFT)}},
    {"arrows with modifiers", "\x1b[1;5C", {Press(VK_RIGHT)}},
    {"application-mode arrows", "\x1bOA\x1bOD", {Press(VK_UP), Press(VK_LEFT)}},
    {"kitty press, repeat, release", "\x1b[119u\x1b[119;1:2u\x1b[119;1:3u", {Press('W'), Repeat('W'), Release('W')}},
    {"kitty letter with shift is the same key", "\x1b[97;2u\x1b[97;2:3u", {Press('A'), Release('A')}},
    {"kitty arrows with event types", "\x1b[A\x1b[1;1:2A\x1b[1;1:3A", {Press(VK_UP), Repeat(VK_UP), Release(VK_UP)}},
    {"kitty enter, space, escape, keypad", "\x1b[13u\x1b[32;1:3u\x1b[27u\x1b[57419u\x1b[57400u",
     {Press(VK_RETURN), Release(VK_SPACE), Press(VK_ESCAPE), Press(VK_UP), Press('1')}},
    {"kitty modifier keys alone are ignored", "\x1b[57441u\x1b[57441;2:3u", {}},
    {"kitty Ctrl-C interrupts on press only", "\x1b[99;5u\x1b[99;5:3u", {Of(T::Interrupt)}},
    {"lone Escape after the wait", "\x1b", {Press(VK_ESCAPE)}, EscapeWaitMs},
    {"lone Escape not yet", "\x1b", {}, EscapeWaitMs - 5},
    {"Escape then a sequence", "\x1b\x1b[B", {Press(VK_ESCAPE), Press(VK_DOWN)}},
    {"Alt with a letter is the letter", "\x1bs", {Typed('S')}},
    {"focus in and out", "\x1b[I\x1b[O", {Of(T::FocusIn), Of(T::FocusOut)}},
    {"SGR mouse motion, press and release", "\x1b[<35;10;20M\x1b[<0;11;21M\x1b[<0;12;22m",
     {Mouse(10, 20), Mouse(11, 21), Mouse(12, 22)}},
    {"probe replies", "\x1b[?1u\x1b[?1016;2$y\x1b[?62;22c",
     {Of(T::KittyFlagsReply), {T::ModeReply, 0, 1016, 2}, Of(T::DeviceAttributes)}},
    {"unknown sequences and bytes are skipped", "\x1b[2~\x01\xc3\xa9\x1b[15;5~x", {Typed('X')}},
    {"unfinished sequence dropped after the wait", "\x1b[<35;1", {}, EscapeWaitMs},
};

TEST(InputDecoder, DecodesWholeAndSplitAtEveryByte) {
    for (const DecoderCase& c : Cases) {
        // split runs from 0 to size inclusive, so the whole input also goes through as a single
        // feed, paired with an empty feed on one side or the other. Every split uses a fresh
        // decoder.
        for (size_t split = 0; split <= c.bytes.size(); ++split) {
            InputDecoder decoder;
            std::vector<InputEvent> events;
            // Both halves arrive at time 1000, so no wait runs out between them. Only the Expire
            // call can time out a held Escape.
            decoder.Feed(c.bytes.data(), split, 1000, events);
            decoder.Feed(c.bytes.data() + split, c.bytes.size() - split, 1000, events);
            decoder.Expire(1000 + c.quietFor, events);
            EXPECT_EQ(events, c.expected) << c.name << ", split at " << split << ": " << Describe(events);
        }
    }
}

TEST(InputDecoder, EscapeWaitRunsFromTheLastByte) {
    // A slow link delivering an arrow in two reads 20 ms apart is still an arrow.
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed("\x1b", 1, 1000, events);
    // Only 20 ms have passed since the Escape byte, so this passes only when EscapeWaitMs exceeds
    // 20.
    decoder.Expire(1020, events);
    decoder.Feed("[C", 2, 1020, events);
    // 80 ms after the last byte, which is enough to resolve the arrow but not to split it.
    decoder.Expire(1100, events);
    EXPECT_EQ(events, std::vector<InputEvent>{Press(VK_RIGHT)}) << Describe(events);
    // Nothing should be left buffered once the arrow is complete.
    EXPECT_FALSE(decoder.Pending());
}
}  // namespace
