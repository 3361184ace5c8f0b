// Test and benchmark control of the headless platform: no terminal, frames
// captured in memory, the clock, keys and mouse under the caller's control.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console_out.h"

struct CapturedFrame {
    int columns = 0;
    int rows = 0;
    std::vector<ConsoleCell> cells;
};

// Clock: starts at 0 and moves only when told (SleepMs advances it too).
void HeadlessSetTime(uint32_t milliseconds);
void HeadlessAdvanceTime(uint32_t milliseconds);

// Keys: a key held down reads as pressed on every query; a tap reads as
// pressed on the next query of that key only.
void HeadlessHoldKey(int virtualKey, bool down);
void HeadlessTapKey(int virtualKey);
void HeadlessReleaseAllKeys();

// Mouse: the desktop size and the virtual cursor.
void HeadlessSetDesktopSize(int width, int height);
void HeadlessSetCursor(int x, int y);
void HeadlessGetCursor(int* x, int* y);

// Console: the last frame written, how many writes happened, the title and
// the size last asked for.
CapturedFrame HeadlessLastFrame();
uint64_t HeadlessWriteCount();
std::string HeadlessTitle();
void HeadlessRequestedSize(int* columns, int* rows);
