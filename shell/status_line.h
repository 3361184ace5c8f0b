// The status line on the top row: hit points, kills, monsters left, the
// smoothed frame rate and the player's map position. Written straight into
// CellBuffer after the cell conversion, before the frame is presented (also on
// the game-over screen).
#pragma once

extern float FpsRing[10];
extern int FpsRingIndex;
constexpr unsigned short StatusAttribute = 12;  // bright red on black

// Bounded printf into a 1024-character buffer; a longer text is cut.
void FormatLong(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
void DrawStatusLine();
