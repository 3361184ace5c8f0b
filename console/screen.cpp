// The screen buffer set and the console size. Everything the present thread
// shares with the game thread (PresentBuffer and the size) changes only inside
// ScreenLock, so it never sees a size that does not match the buffers.
#include "console/screen.h"

#include <cstring>
#include <new>

#include "console/color_table.h"
#include "shell/fatal.h"

int ScreenWidth, ScreenHeight, ScreenRight, ScreenBottom;

ConsoleCell* CellBuffer;
ConsoleCell* PresentBuffer;
ConsoleCell* ConsoleBuffer;
int ConsoleBufferCells;
float* DepthBuffer;
Vec4* PositionBuffer;
Vec4* NormalBuffer;
Pixel* AlbedoBuffer;
Pixel* LitBuffer;
Pixel* FinalBuffer;
Pixel* BloomBuffer;

CriticalSection ScreenLock;
bool ScreenLockReady;

const char* const ConsoleTitle = "Gloomwake by Obu  version 2.0";

namespace {

template <typename T>
void Replace(T*& buffer, size_t count, bool& failed) {
    delete[] buffer;
    buffer = new (std::nothrow) T[count]();  // zero-filled
    if (!buffer) failed = true;
}

}  // namespace

void ResizeScreen(int width, int height) {
    // The lock itself is a static object; "ready" only records the first use.
    ScreenLockReady = true;
    ScreenLock.Enter();
    ScreenWidth = width;
    ScreenHeight = height;
    ScreenRight = width - 1;
    ScreenBottom = height - 1;

    const size_t pixels = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    bool failed = false;
    Replace(CellBuffer, pixels, failed);
    Replace(PresentBuffer, pixels, failed);
    Replace(DepthBuffer, pixels, failed);
    Replace(PositionBuffer, pixels, failed);
    Replace(NormalBuffer, pixels, failed);
    Replace(AlbedoBuffer, pixels, failed);
    Replace(LitBuffer, pixels, failed);
    Replace(FinalBuffer, pixels, failed);
    Replace(BloomBuffer, pixels, failed);
    if (failed) {
        // The present thread must not copy from a missing buffer while we stop.
        ScreenWidth = ScreenHeight = 0;
        ScreenRight = ScreenBottom = -1;
        ScreenLock.Leave();
        FatalError("Not enough memory for a %d x %d screen.", width, height);
    }

    ConsoleSetTitle(ConsoleTitle);
    ConsoleSetSize(ScreenWidth, ScreenHeight);
    ScreenLock.Leave();
}

void ClearCells(ConsoleCell cell) {
    if (ScreenWidth <= 0 || ScreenHeight <= 0) return;
    const int cells = ScreenWidth * ScreenHeight;
    for (int i = 0; i < cells; ++i) CellBuffer[i] = cell;
}

void SwitchResolution(int width, int height) {
    ResizeScreen(width, height);
    ClearCells(ColorTable[0]);
    PresentFrame();
    // A console refuses a buffer smaller than the window it still shows; the
    // second pass completes a shrink that the first one could only start.
    ResizeScreen(width, height);
}
