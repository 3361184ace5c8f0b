// Console output: the window the game draws into, one character cell per pixel.
//
// Called by console/ only: ResizeScreen sets the title and size on the game
// thread, the present thread writes whole frames. The terminal implementation
// enters the alternate screen on the first call and restores the terminal on
// every way out (exit, fatal signals); ConsoleRestore does it early, so that a
// start-up error can be printed on the normal screen.
#pragma once
#include <cstdint>

// One console cell as the game stores it (4 bytes, little-endian):
// byte 0 is the code page 437 character shown, byte 1 is carried along,
// the attribute has foreground blue 1, green 2, red 4, intensity 8 and the
// same four bits shifted by 4 for the background.
struct ConsoleCell {
    uint8_t character;
    uint8_t characterHigh;
    uint16_t attributes;
};
static_assert(sizeof(ConsoleCell) == 4, "a console cell is 4 bytes");

void ConsoleSetTitle(const char* title);
// The frame size the game will write; the terminal shows the part that fits.
void ConsoleSetSize(int columns, int rows);
// Shows columns x rows cells at the top-left corner (row 0 on top).
// Called by the present thread only.
void ConsoleWriteCells(const ConsoleCell* cells, int columns, int rows);
// Leaves the alternate screen and gives the terminal back as it was found.
// Safe to call more than once and before the console was ever touched.
void ConsoleRestore();
