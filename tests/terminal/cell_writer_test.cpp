// The cell writer's bytes played into a real terminal emulator: the screen
// must show exactly the cells handed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/palette.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/cp437.h"
#include "tests/terminal/vterm_screen.h"

namespace {
struct Frame {
    int columns, rows;
    std::vector<ConsoleCell> cells;
    ConsoleCell& At(int c, int r) { return cells[size_t(r) * columns + c]; }
    ConsoleCell At(int c, int r) const { return cells[size_t(r) * columns + c]; }
};

Frame RandomFrame(int columns, int rows, uint32_t seed) {
    // Mostly the glyphs the game draws, with some of every other byte.
    const uint8_t common[] = {0x00, 0x20, 0xB0, 0xB1, 0xB2, 0xDB, 'A', '7', 0x01, 0xFF};
    Frame f{columns, rows, std::vector<ConsoleCell>(size_t(columns) * rows)};
    for (ConsoleCell& cell : f.cells) {
        seed = seed * 1664525u + 1013904223u;
        uint32_t r = seed >> 8;
        cell.character = (r & 1) ? common[(r >> 1) % 10] : uint8_t(r >> 4);
        cell.attributes = uint16_t((r >> 12) & 0xFF);
    }
    return f;
}

// The 16-colour index a terminal should use for an attribute nibble
// (attribute blue 1, green 2, red 4; terminal red 1, green 2, blue 4).
int ExpectedIndex(int nibble) {
    static const int base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return base[nibble & 7] + (nibble & 8);
}

// Empty when the terminal shows the frame's top-left columns x rows exactly
// and default blanks elsewhere; otherwise the first difference.
std::string Mismatch(const VtermScreen& term, const Frame& f, int termColumns, int termRows, bool truecolor) {
    for (int r = 0; r < termRows; ++r) {
        for (int c = 0; c < termColumns; ++c) {
            SeenCell seen = term.Cell(c, r);
            std::string where = "cell " + std::to_string(c) + "," + std::to_string(r) + ": ";
            if (c >= f.columns || r >= f.rows) {
                if (seen.glyph != ' ' || !seen.backgroundDefault) return where + "outside the frame, not blank";
                continue;
            }
            ConsoleCell cell = f.At(c, r);
            if (seen.glyph != Cp437Glyphs[cell.character])
                return where + "glyph U+" + std::to_string(seen.glyph) + " for byte " + std::to_string(cell.character);
            int fg = cell.attributes & 15, bg = (cell.attributes >> 4) & 15;
            if (truecolor) {
                const PaletteColour& pf = ConsolePalette[fg];
                const PaletteColour& pb = ConsolePalette[bg];
                if (seen.foreground[0] != pf.red || seen.foreground[1] != pf.green || seen.foreground[2] != pf.blue)
                    return where + "foreground RGB";
                if (seen.background[0] != pb.red || seen.background[1] != pb.green || seen.background[2] != pb.blue)
                    return where + "background RGB";
            } else if (seen.foregroundIndex != ExpectedIndex(fg) || seen.backgroundIndex != ExpectedIndex(bg)) {
                return where + "colour index " + std::to_string(seen.foregroundIndex) + "/" +
                       std::to_string(seen.backgroundIndex) + " for attribute " + std::to_string(cell.attributes);
            }
        }
    }
    return "";
}

struct Terminal {
    Terminal(int columns, int rows, bool truecolor) : columns(columns), rows(rows), truecolor(truecolor),
                                                      screen(columns, rows), writer(truecolor) {
        writer.SetTerminalSize(columns, rows);
    }
    size_t Show(const Frame& f) {
        writer.Update(f.cells.data(), f.columns, f.rows, bytes);
        screen.Feed(bytes);
        return bytes.size();
    }
    void Resize(int c, int r) {
        columns = c;
        rows = r;
        screen.Resize(c, r);
        writer.SetTerminalSize(c, r);
    }
    std::string Mismatch(const Frame& f) const { return ::Mismatch(screen, f, columns, rows, truecolor); }
    int columns, rows;
    bool truecolor;
    VtermScreen screen;
    CellWriter writer;
    std::string bytes;
};

TEST(CellWriter, ScreenShowsEveryCellInBothColourModes) {
    for (bool truecolor : {true, false}) {
        SCOPED_TRACE(truecolor ? "truecolor" : "16 colours");
        Terminal term(40, 12, truecolor);
        Frame first = RandomFrame(40, 12, 1);
        EXPECT_GT(term.Show(first), 0u);
        EXPECT_EQ(term.Mismatch(first), "");

        // A different frame goes out as changes over the first.
        Frame second = RandomFrame(40, 12, 2);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 20; ++c) second.At(c, r) = first.At(c, r);
        term.Show(second);
        EXPECT_EQ(term.bytes.find("\x1b[2J"), std::string::npos) << "a change must not clear the screen";
        EXPECT_EQ(term.Mismatch(second), "");

        EXPECT_EQ(term.Show(second), 0u) << "an unchanged frame writes nothing";

        Frame third = second;
        third.At(39, 11) = ConsoleCell{0xDB, 0, 0x4E};  // the bottom-right corner
        third.At(17, 5).character ^= 0x40;
        size_t bytes = term.Show(third);
        EXPECT_GT(bytes, 0u);
        // Per cell at most a cursor move, both colours and a glyph, plus the
        // synchronized-output brackets: far below a redraw of the frame.
        EXPECT_LE(bytes, 2 * (8 + 38 + 3) + 16u) << "two changed cells";
        EXPECT_EQ(term.Mismatch(third), "");
    }
}

TEST(CellWriter, Cp437GlyphsAsPlayersSeeThem) {
    struct GlyphCase {
        uint8_t byte;
        uint32_t shown;
    };
    const GlyphCase cases[] = {{0x00, ' '},    {'A', 'A'},     {0x01, 0x263A}, {0x7F, 0x2302}, {0xB0, 0x2591},
                               {0xB1, 0x2592}, {0xB2, 0x2593}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFE, 0x25A0}};
    Frame f{int(std::size(cases)), 1, std::vector<ConsoleCell>(std::size(cases))};
    for (size_t i = 0; i < std::size(cases); ++i) f.cells[i] = ConsoleCell{cases[i].byte, 0, 0x07};
    Terminal term(f.columns, 1, true);
    term.Show(f);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(term.screen.Cell(int(i), 0).glyph, cases[i].shown) << "byte " << int(cases[i].byte);
}

TEST(CellWriter, TerminalSmallerThanFrameShowsTopLeftWithoutWrapping) {
    Terminal term(30, 8, true);
    Frame f = RandomFrame(50, 14, 3);
    term.Show(f);
    EXPECT_EQ(term.Mismatch(f), "");
    // Changes outside the visible part send nothing; inside, only them.
    Frame g = f;
    g.At(45, 2).character ^= 1;
    g.At(10, 12).character ^= 1;
    EXPECT_EQ(term.Show(g), 0u);
    g.At(29, 7).attributes ^= 0x11;
    EXPECT_GT(term.Show(g), 0u);
    EXPECT_EQ(term.Mismatch(g), "");
}

TEST(CellWriter, ResizesRedrawEverything) {
    Terminal term(40, 12, true);
    Frame f = RandomFrame(40, 12, 4);
    term.Show(f);

    // The terminal shrinks: the same frame must be sent again, clipped.
    term.Resize(25, 7);
    EXPECT_GT(term.Show(f), 0u);
    EXPECT_EQ(term.Mismatch(f), "");

    // It grows beyond the frame: all of the frame, blanks around it.
    term.Resize(50, 16);
    term.Show(f);
    EXPECT_EQ(term.Mismatch(f), "");

    // The game switches to a smaller frame: nothing of the old one is left.
    Frame small = RandomFrame(20, 5, 5);
    term.Show(small);
    EXPECT_EQ(term.Mismatch(small), "");

    // A forced redraw (after a resume) repaints a screen something else wrote over.
    term.screen.Feed("\x1b[2J\x1b[Hgarbage");
    term.writer.Invalidate();
    term.Show(small);
    EXPECT_EQ(term.Mismatch(small), "");
}
}  // namespace
