/*
 * Draws text from 5-by-7 bitmaps for a fixed set of capitals and '!'. TextWidth measures a
 * BlockText, and TextCovers says whether a pixel is inked, with each cell scaled by cellWidth and
 * cellHeight and gap pixels between letters.
 */
#include "tools/world/font.h"

namespace world {

namespace {

struct Glyph {
    char letter;
    const char* rows[7];
};

const Glyph Glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".####", "#....", "#....", "#..##", "#...#", "#...#", ".####"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
};

const Glyph* Find(char c) {
    for (const Glyph& g : Glyphs)
        if (g.letter == c) return &g;
    // A character without a glyph, lowercase or space included, gives nullptr and draws as blank.
    return nullptr;
}

}  // namespace

int TextWidth(const BlockText& t) {
    const int n = int(t.text.size());
    // Three letters with cellWidth 2 and gap 1 give 3 · 10 + 2 = 32, since no gap follows the last
    // letter.
    return n == 0 ? 0 : n * 5 * t.cellWidth + (n - 1) * t.gap;
}

bool TextCovers(const BlockText& t, int x, int y) {
    if (x < 0 || y < 0 || y >= 7 * t.cellHeight) return false;
    const int advance = 5 * t.cellWidth + t.gap;
    // With cellWidth 2 and gap 1 the advance is 11, so x = 23 is letter 2, column 0. An x in a gap
    // or past the text returns false.
    const int index = x / advance, within = x % advance;
    if (index >= int(t.text.size()) || within >= 5 * t.cellWidth) return false;
    const Glyph* g = Find(t.text[size_t(index)]);
    return g && g->rows[y / t.cellHeight][within / t.cellWidth] == '#';
}

}  // namespace world
