// Building data/color.obu: for every 18-bit colour the console cell whose
// shown colour is closest by CIEDE2000, found by exhaustive search over every
// shade glyph and palette pair.
#pragma once
#include <vector>

#include "platform/console_out.h"
#include "tools/colour/ciede2000.h"

// The colour a table index stands for. Index c of a channel is the band of
// 8-bit values 4c .. 4c+3 that the plain conversion (x >> 2) sends to it; its
// centre 4c + 1.5 represents the band.
double ChannelOfComponent(int component);
Lab LabOfColourIndex(int index);

// The colour a terminal shows for a cell (character and attribute), as Lab.
Lab LabOfCell(ConsoleCell cell);

struct ColourTableBuild {
    std::vector<ConsoleCell> cells;   // 262,144 cells in index order
    std::vector<double> difference;   // CIEDE2000 of each chosen cell
    double mean = 0, p95 = 0, max = 0;
};

ColourTableBuild BuildColourTable();
