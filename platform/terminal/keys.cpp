// Keys and mouse on a terminal: the game thread reads standard input whenever
// it asks for a key or the cursor; there is no input thread.
#include "platform/keys.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/clock.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/key_tracker.h"
#include "platform/terminal/session.h"
#include "platform/terminal/virtual_mouse.h"

namespace {
struct Input {
    InputDecoder decoder;
    KeyTracker keys;
    std::vector<InputEvent> events;
    VirtualMouse mouse;
};

Input& State() {
    // Created on first use and never deleted here, so no destructor runs at exit.
    static Input* input = new Input;
    return *input;
}

// Falls back to 80 by 25 cells when the size is unknown. Without a pixel size, cells are scaled by
// the cell constants: 80 columns give 640 pixels wide and 25 rows give 400 high.
void DesktopSize(int* width, int* height) {
    int columns, rows, pixelWidth, pixelHeight;
    if (!TerminalSize(&columns, &rows, &pixelWidth, &pixelHeight)) {
        columns = 80;
        rows = 25;
        pixelWidth = pixelHeight = 0;
    }
    *width = pixelWidth > 0 ? pixelWidth : columns * VirtualMouse::CellPixelWidth;
    *height = pixelHeight > 0 ? pixelHeight : rows * VirtualMouse::CellPixelHeight;
}

// Applies one decoded event. Key events update the tracker, focus changes drop the mouse
// reference, and replies switch on the protocols the terminal speaks.
void Handle(Input& in, const InputEvent& event, uint32_t now) {
    switch (event.type) {
        case InputEventType::KeyPress: in.keys.Press(event.key, now, event.plain); break;
        case InputEventType::KeyRepeat: in.keys.Repeat(event.key, now); break;
        case InputEventType::KeyRelease: in.keys.Release(event.key); break;
        case InputEventType::FocusIn: in.mouse.Forget(); break;
        case InputEventType::FocusOut:
            in.keys.ReleaseAll();
            in.mouse.Forget();
            break;
        case InputEventType::MouseMove: {
            int width, height;
            DesktopSize(&width, &height);
            in.mouse.Report(event.x, event.y, width, height);
            break;
        }
        case InputEventType::Interrupt: raise(SIGINT); break;  // ends the game as Ctrl-C always does
        case InputEventType::KittyFlagsReply:
            TerminalSetKittyPushed();
            in.keys.SetExact(true);
            break;
        case InputEventType::ModeReply:
            // 1016 known to the terminal (set, reset or permanently set).
            if (event.x == 1016 && event.y >= 1 && event.y <= 3 && !in.mouse.PixelReports()) {
                TerminalSetPixelMouse();
                in.mouse.SetPixelReports();
            }
            break;
        case InputEventType::DeviceAttributes: TerminalQueriesAnswered(); break;
    }
}

void Poll() {
    // Nothing is read until the session is entered and the game's modes are shown on an input
    // terminal.
    if (!TerminalEnter() || !TerminalHasInput()) return;
    Input& in = State();
    char bytes[4096];
    for (;;) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        // A zero timeout means the loop never waits; it stops as soon as nothing is pending.
        if (poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) break;
        ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0) break;
        // Each chunk carries its own arrival time, so a lone Escape's wait counts from when it
        // came.
        in.decoder.Feed(bytes, size_t(n), TimeGetTime(), in.events);
    }
    uint32_t now = TimeGetTime();
    in.decoder.Expire(now, in.events);
    // All events of this call are handled with one shared time, after the reads and the Escape
    // expiry; the list is then cleared for the next call.
    for (const InputEvent& event : in.events) Handle(in, event, now);
    in.events.clear();
}
}  // namespace

// Every key query first drains pending input, so the state reflects everything received so far.
int KeyState(int virtualKey) {
    Poll();
    return State().keys.Query(virtualKey, TimeGetTime());
}

void GetDesktopSize(int* width, int* height) { DesktopSize(width, height); }

bool GetCursorPos(int* x, int* y) {
    // The first read rests the cursor at the desktop centre before any report moves it.
    if (!State().mouse.Placed()) {
        int width, height;
        DesktopSize(&width, &height);
        State().mouse.Set(width / 2, height / 2);
    }
    Poll();
    *x = State().mouse.X();
    *y = State().mouse.Y();
    return true;
}

void SetCursorPos(int x, int y) { State().mouse.Set(x, y); }

void WaitForKey() {
    // Waits for one keypress without echo and restores the saved settings. It does nothing when
    // input is not a terminal or its settings cannot be read.
    if (!isatty(STDIN_FILENO)) return;
    termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ICANON | ECHO);
    // VMIN 1 with VTIME 0 makes the read block until at least one byte arrives.
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    // One key may send several bytes (an arrow): take them all, so none is
    // left over for the shell.
    char bytes[64];
    ssize_t n;
    do {
        n = read(STDIN_FILENO, bytes, sizeof bytes);
    } while (n < 0 && errno == EINTR);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}
