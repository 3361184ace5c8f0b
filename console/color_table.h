// The colour table and the cell conversion.
//
// ColorTable maps every 18-bit colour (red6 << 12 | green6 << 6 | blue6) to the
// console cell that shows it best; it is read once at start-up from
// data/color.obu. ConvertToCells turns a colour buffer into CellBuffer, with
// the plain 6-bit mapping (tone 0) or through the tone curve (tone non-zero).
#pragma once
#include <cstdint>
#include "console/pixel.h"
#include "platform/console_out.h"

constexpr int ColorTableCells = 262144;
constexpr int ColorTableBytes = ColorTableCells * 4;
extern ConsoleCell ColorTable[ColorTableCells];

// Reads the table from path. On a missing or short file prints a message naming
// the file and returns false; the caller stops before the console is touched.
bool LoadColorTable(const char* path);

// 6-bit component of a channel value through the tone curve.
int ToneCurve(int channel);
void ConvertToCells(const Pixel* source, int tone);
