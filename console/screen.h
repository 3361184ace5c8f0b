// Screen buffers, the console window and the present thread.
//
// The whole picture of a frame lives in per-pixel buffers of the current size,
// one pixel per console cell, row-major from the top-left (index r * ScreenWidth + c).
// The game thread draws into them freely. Only PresentFrame and ResizeScreen take
// ScreenLock; the present thread takes it to copy PresentBuffer into its own
// ConsoleBuffer and writes that copy to the console outside the lock.
#pragma once
#include "console/pixel.h"
#include "platform/console_out.h"
#include "platform/thread.h"
#include "shell/vec4.h"

extern int ScreenWidth, ScreenHeight, ScreenRight, ScreenBottom;

extern ConsoleCell* CellBuffer;     // game thread: converted cells, status line, menu text
extern ConsoleCell* PresentBuffer;  // handed-over frame, under ScreenLock
extern ConsoleCell* ConsoleBuffer;  // the present thread's own copy
extern int ConsoleBufferCells;      // cells ConsoleBuffer holds
extern float* DepthBuffer;
extern Vec4* PositionBuffer;
extern Vec4* NormalBuffer;
extern Pixel* AlbedoBuffer;
extern Pixel* LitBuffer;
extern Pixel* FinalBuffer;
extern Pixel* BloomBuffer;

extern CriticalSection ScreenLock;
extern bool ScreenLockReady;

extern const char* const ConsoleTitle;

// Replaces every buffer but ConsoleBuffer at the new size and sizes the console,
// all under ScreenLock. Called by SwitchResolution only.
void ResizeScreen(int width, int height);
// Writes cell into every element of CellBuffer.
void ClearCells(ConsoleCell cell);
// Start-up and the title menu: resize, present a black frame, resize again.
void SwitchResolution(int width, int height);

// Hands CellBuffer to the present thread (starting it on the first call).
void PresentFrame();
