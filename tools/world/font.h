// A large blocky font for the menu pictures: 5 x 7 cells per letter, each
// cell a block of pixels, so that letters stay readable when the picture is
// shrunk to an 80 x 25 screen.
#pragma once
#include <string>

namespace world {

struct BlockText {
    std::string text;
    int cellWidth;   // pixels per font cell across
    int cellHeight;  // pixels per font cell down
    int gap;         // pixels between letters
};

// Width in pixels of the whole line.
int TextWidth(const BlockText& t);

// True when pixel (x, y), relative to the line's top-left corner, is on a
// letter stroke. Letters the font does not have are blank.
bool TextCovers(const BlockText& t, int x, int y);

}  // namespace world
