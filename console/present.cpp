// The present thread: the game thread hands a finished frame over with one
// copy under ScreenLock; the present thread copies it again under the lock
// and writes its own copy to the console outside it, over and over.
#include <cstring>

#include "console/screen.h"

namespace {

bool PresentThreadStarted;  // game thread only

void PresentThread() {
    for (;;) {
        ScreenLock.Enter();
        const int width = ScreenWidth;
        const int height = ScreenHeight;
        const int cells = width > 0 && height > 0 ? width * height : 0;
        if (ConsoleBufferCells < cells) {
            delete[] ConsoleBuffer;
            ConsoleBuffer = new ConsoleCell[cells];
            ConsoleBufferCells = cells;
        }
        if (cells > 0) std::memcpy(ConsoleBuffer, PresentBuffer, size_t(cells) * sizeof(ConsoleCell));
        ScreenLock.Leave();
        if (cells > 0) ConsoleWriteCells(ConsoleBuffer, width, height);
    }
}

}  // namespace

void PresentFrame() {
    if (!PresentThreadStarted) {
        StartThread(PresentThread);
        PresentThreadStarted = true;
    }
    ScreenLock.Enter();
    if (ScreenWidth > 0 && ScreenHeight > 0)
        std::memcpy(PresentBuffer, CellBuffer, size_t(ScreenWidth) * ScreenHeight * sizeof(ConsoleCell));
    ScreenLock.Leave();
}
