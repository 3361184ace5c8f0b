/*
 * Builds the top-row text each frame from the player's counters, showing the frame rate as the
 * mean of the last ten frames.
 */
#include "shell/status_line.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/screen.h"
#include "player/player.h"
#include "shell/frame.h"

float FpsRing[10];
int FpsRingIndex;

void FormatLong(char* buffer, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, 1024, format, args);
    va_end(args);
}

void DrawStatusLine() {
    // The extra millisecond keeps the divisor above zero. Example: 20 ms gives 1000 / 21, about
    // 47.6.
    const uint32_t elapsed = FrameTime - PrevFrameTime + 1u;
    FpsRing[FpsRingIndex] = 1000.0f / float(elapsed);
    FpsRingIndex = (FpsRingIndex + 1) % 10;
    float sum = 0.0f;
    // The ring starts as zeros, so the first nine frames show a lower mean.
    for (float rate : FpsRing) sum += rate;
    const float shown = sum * 0.1f;

    char text[1024];
    FormatLong(text, "HP:%d  FRAGS:%d  monsters left:%d  ammo: unlimited  FPS:%0.1f  x=%d y=%d", PlayerHP, Frags,
               1000 - Frags, double(shown), int(PlayerPos.x), int(PlayerPos.y));
    const size_t cells = ScreenWidth > 0 && ScreenHeight > 0 ? size_t(ScreenWidth) * ScreenHeight : 0;
    const size_t length = std::strlen(text);
    // A text wider than the screen runs on into the next rows and is cut at the last cell.
    for (size_t i = 0; i < length && i < cells; ++i) {
        CellBuffer[i].character = uint8_t(text[i]);
        CellBuffer[i].attributes = StatusAttribute;
    }
}
