// Keyboard and mouse, with the meaning the game relies on.
//
// KeyState(vk) is non-zero when the key is down now or has been pressed since
// the previous query of that key. Keys are named by the virtual-key codes below
// (letters and digits are their upper-case ASCII codes).
// The mouse is a virtual cursor in desktop pixels, moved by reported motion.
#pragma once

enum VirtualKey : int {
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
};

int KeyState(int virtualKey);
void GetDesktopSize(int* width, int* height);
bool GetCursorPos(int* x, int* y);
void SetCursorPos(int x, int y);
// Waits for one key press without echo; returns at once when standard input
// is not a terminal or has ended. Used after a configuration failure.
void WaitForKey();
