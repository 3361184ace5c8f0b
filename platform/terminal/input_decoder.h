// Decodes the bytes a terminal sends into key, focus, mouse and reply events.
//
// Pure: no file descriptor, no clock of its own. Bytes may arrive split at
// any point; an incomplete sequence waits for the next Feed. A lone Escape
// byte is only taken as the Escape key once EscapeWaitMs pass with nothing
// after it (Expire), because it also starts every escape sequence; with the
// kitty keyboard protocol Escape comes as a complete sequence and is at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class InputEventType {
    KeyPress,
    KeyRepeat,
    KeyRelease,
    FocusIn,
    FocusOut,
    MouseMove,        // x, y: the pointer position as reported (1-based)
    Interrupt,        // Ctrl-C sent as a key (kitty protocol): end the game
    KittyFlagsReply,  // the terminal speaks the kitty keyboard protocol
    ModeReply,        // DECRPM: x = mode, y = state (0 = unknown mode)
    DeviceAttributes, // DA1 reply: every earlier query has been answered
};

struct InputEvent {
    InputEventType type;
    int key = 0;  // virtual-key code for the key events
    int x = 0, y = 0;
    // A key sent as a plain byte: no release will follow, whatever protocol
    // is on (a key pressed before the terminal switched to release reports).
    bool plain = false;
    bool operator==(const InputEvent&) const = default;
};

constexpr uint32_t EscapeWaitMs = 25;

class InputDecoder {
public:
    // Decodes bytes received at time now (ms) and appends the events.
    void Feed(const char* bytes, size_t count, uint32_t now, std::vector<InputEvent>& events);
    // Emits a lone Escape that has waited long enough.
    void Expire(uint32_t now, std::vector<InputEvent>& events);
    // True while bytes wait for the rest of a sequence.
    bool Pending() const { return !buffer_.empty(); }

private:
    // Decodes one item from the front of buffer_; returns the bytes used,
    // 0 if the item is incomplete.
    size_t DecodeOne(std::vector<InputEvent>& events);
    size_t DecodeCsi(size_t start, std::vector<InputEvent>& events);

    std::string buffer_;
    uint32_t escapeSince_ = 0;
};
