// The headless platform: the console, clock, keys and mouse kept in memory
// for tests and benchmarks (see control.h).
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/console_out.h"
#include "platform/headless/control.h"
#include "platform/keys.h"
#include "platform/thread.h"

namespace {
// The present thread writes frames while tests read them. It is never
// stopped, so what it touches must outlive the static destructors at exit.
std::mutex& FrameLock = *new std::mutex;
CapturedFrame& LastFrame = *new CapturedFrame;
uint64_t WriteCount = 0;
std::string Title;
int RequestedColumns = 0, RequestedRows = 0;

std::atomic<uint32_t> Now{0};

bool KeyDown[256];
bool KeyTapped[256];

int DesktopWidth = 640, DesktopHeight = 400;
int CursorX = 320, CursorY = 200;  // the centre of the desktop: no motion
}  // namespace

// Clock.
uint32_t TimeGetTime() { return Now; }
void SleepMs(uint32_t milliseconds) { Now += milliseconds; }
void HeadlessSetTime(uint32_t milliseconds) { Now = milliseconds; }
void HeadlessAdvanceTime(uint32_t milliseconds) { Now += milliseconds; }

// Thread.
void StartThread(void (*proc)()) { std::thread(proc).detach(); }

// Console.
void ConsoleSetTitle(const char* title) {
    std::lock_guard<std::mutex> lock(FrameLock);
    Title = title;
}

void ConsoleSetSize(int columns, int rows) {
    std::lock_guard<std::mutex> lock(FrameLock);
    RequestedColumns = columns;
    RequestedRows = rows;
}

void ConsoleWriteCells(const ConsoleCell* cells, int columns, int rows) {
    bool changed;
    {
        std::lock_guard<std::mutex> lock(FrameLock);
        changed = columns != LastFrame.columns || rows != LastFrame.rows ||
                       std::memcmp(LastFrame.cells.data(), cells, size_t(columns) * rows * sizeof(ConsoleCell)) != 0;
        ++WriteCount;
        if (changed) {
            LastFrame.columns = columns;
            LastFrame.rows = rows;
            LastFrame.cells.assign(cells, cells + size_t(columns) * rows);
        }
    }
    // The present thread loops without pause; an unchanged frame gives the
    // processor back to the tests.
    if (!changed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ConsoleRestore() {}

CapturedFrame HeadlessLastFrame() {
    std::lock_guard<std::mutex> lock(FrameLock);
    return LastFrame;
}

uint64_t HeadlessWriteCount() {
    std::lock_guard<std::mutex> lock(FrameLock);
    return WriteCount;
}

std::string HeadlessTitle() {
    std::lock_guard<std::mutex> lock(FrameLock);
    return Title;
}

void HeadlessRequestedSize(int* columns, int* rows) {
    std::lock_guard<std::mutex> lock(FrameLock);
    *columns = RequestedColumns;
    *rows = RequestedRows;
}

// Keys.
int KeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    int state = (KeyDown[virtualKey] ? 0x8000 : 0) | (KeyTapped[virtualKey] ? 1 : 0);
    KeyTapped[virtualKey] = false;
    return state;
}

void HeadlessHoldKey(int virtualKey, bool down) {
    if (virtualKey < 0 || virtualKey > 255) return;
    KeyDown[virtualKey] = down;
    if (down) KeyTapped[virtualKey] = true;
}

void HeadlessTapKey(int virtualKey) {
    if (virtualKey >= 0 && virtualKey <= 255) KeyTapped[virtualKey] = true;
}

void HeadlessReleaseAllKeys() {
    for (int k = 0; k < 256; ++k) KeyDown[k] = KeyTapped[k] = false;
}

void WaitForKey() {}

// Mouse.
void GetDesktopSize(int* width, int* height) {
    *width = DesktopWidth;
    *height = DesktopHeight;
}
bool GetCursorPos(int* x, int* y) {
    *x = CursorX;
    *y = CursorY;
    return true;
}
void SetCursorPos(int x, int y) {
    CursorX = x;
    CursorY = y;
}
void HeadlessSetDesktopSize(int width, int height) {
    DesktopWidth = width;
    DesktopHeight = height;
}
void HeadlessSetCursor(int x, int y) {
    CursorX = x;
    CursorY = y;
}
void HeadlessGetCursor(int* x, int* y) {
    *x = CursorX;
    *y = CursorY;
}
