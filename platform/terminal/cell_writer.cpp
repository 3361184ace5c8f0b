/*
 * Turns each frame into terminal bytes by comparing it with shown_, the copy of what the terminal
 * displays. Update chooses a full Redraw when validity, frame size or terminal size changed, and
 * otherwise a cell-by-cell Diff; both write through out_, which points at the caller's string only
 * while Update runs. PutCell, MoveTo and SetColours track the terminal's cursor and pen in
 * cursorRow_, cursorColumn_, foreground_ and background_, so each sends an escape sequence only
 * when the tracked state differs. A value of -1 in any of them forces the next sequence to be
 * sent.
 */
#include "platform/terminal/cell_writer.h"

#include <algorithm>
#include <cstring>

#include "console/palette.h"
#include "platform/terminal/cp437.h"

namespace {
// Each non-empty update is wrapped in these so the terminal can show it at once instead of half
// drawn.
constexpr char BeginSync[] = "\x1b[?2026h";
constexpr char EndSync[] = "\x1b[?2026l";
// Unchanged cells shorter than this are printed again rather than jumped over
// (a cursor move costs about as much), provided they need no colour change.
constexpr int ReprintGap = 4;

bool SameCell(ConsoleCell a, ConsoleCell b) {
    return a.character == b.character && a.attributes == b.attributes;
}

// Writes a non-negative value in decimal: digits are stored least significant first, then appended
// in reverse, and 12 bytes hold any int. The do-while gives "0" for zero; 307 is stored as 7, 0, 3
// and appended as 307.
void AppendNumber(std::string& out, int value) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (n) out.push_back(digits[--n]);
}

// Attribute bits are blue 1, green 2, red 4; SGR colour numbers are red 1,
// green 2, blue 4.
int SgrColourNumber(int attribute) {
    // Swaps the red and blue bits: attribute 1 (blue) gives 4, and attribute 6 (red and green)
    // gives 3.
    return ((attribute & 4) ? 1 : 0) | (attribute & 2) | ((attribute & 1) ? 4 : 0);
}
}  // namespace

void CellWriter::SetTerminalSize(int columns, int rows) {
    // Only a real change invalidates, so passing the same size every frame costs no redraw.
    if (columns == terminalColumns_ && rows == terminalRows_) return;
    terminalColumns_ = columns;
    terminalRows_ = rows;
    valid_ = false;
}

void CellWriter::Update(const ConsoleCell* cells, int columns, int rows, std::string& out) {
    out.clear();
    if (columns <= 0 || rows <= 0 || !cells) return;
    // An unknown terminal size (0 or less) draws the whole frame; otherwise it is clipped, so a
    // 100x40 frame on an 80x25 terminal draws 80x25.
    int shownColumns = terminalColumns_ > 0 ? std::min(columns, terminalColumns_) : columns;
    int shownRows = terminalRows_ > 0 ? std::min(rows, terminalRows_) : rows;
    if (columns != frameColumns_ || rows != frameRows_) valid_ = false;

    if (valid_) {
        // The common case while the game stands still: nothing to send.
        bool same = true;
        // Frame rows are columns wide but shown_ rows are shownColumns wide, so rows are compared
        // one by one; shownColumns equals shownColumns_ here because any size change has cleared
        // valid_.
        for (int r = 0; r < shownRows && same; ++r)
            same = std::memcmp(&cells[size_t(r) * columns], &shown_[size_t(r) * shownColumns],
                               size_t(shownColumns) * sizeof(ConsoleCell)) == 0;
        if (same) return;
    }

    // The helpers append through out_; it is reset afterwards so nothing writes to the caller's
    // string once Update returns.
    out_ = &out;
    out.append(BeginSync);
    if (!valid_) {
        frameColumns_ = columns;
        frameRows_ = rows;
        shownColumns_ = shownColumns;
        shownRows_ = shownRows;
        // shown_ is resized to the clipped area and filled by Redraw.
        shown_.assign(size_t(shownColumns) * shownRows, ConsoleCell{});
        Redraw(cells, columns);
        valid_ = true;
    } else {
        Diff(cells, columns);
    }
    out.append(EndSync);
    out_ = nullptr;
}

void CellWriter::Redraw(const ConsoleCell* cells, int columns) {
    // Reset colours before clearing so the cleared area is the default background.
    out_->append("\x1b[0m\x1b[2J");
    // After the reset the pen is the terminal default, which matches no palette index, so -1 makes
    // the first PutCell send both colours; the -1 cursor forces an absolute move.
    foreground_ = background_ = -1;
    cursorRow_ = cursorColumn_ = -1;
    for (int r = 0; r < shownRows_; ++r) {
        MoveTo(r, 0);
        for (int c = 0; c < shownColumns_; ++c) PutCell(c, cells[size_t(r) * columns + c]);
        std::memcpy(&shown_[size_t(r) * shownColumns_], &cells[size_t(r) * columns],
                    size_t(shownColumns_) * sizeof(ConsoleCell));
    }
}

void CellWriter::Diff(const ConsoleCell* cells, int columns) {
    for (int r = 0; r < shownRows_; ++r) {
        const ConsoleCell* row = &cells[size_t(r) * columns];
        ConsoleCell* shownRow = &shown_[size_t(r) * shownColumns_];
        for (int c = 0; c < shownColumns_; ++c) {
            if (SameCell(row[c], shownRow[c])) continue;
            // When the cursor is on this row at most ReprintGap cells before c, reprinting the
            // skipped cells can replace the move. With the cursor at 5 and a change at 8, cells 5
            // to 7 are printed again if they use the current pen, leaving the cursor at 8 so
            // MoveTo sends nothing; otherwise MoveTo sends a forward move of 3.
            if (cursorRow_ == r && cursorColumn_ >= 0 && cursorColumn_ < c && c - cursorColumn_ <= ReprintGap) {
                // Short gap: print the unchanged cells again if they share the pen.
                bool samePen = true;
                for (int g = cursorColumn_; g < c && samePen; ++g)
                    samePen = (row[g].attributes & 0xFF) == ((background_ << 4) | foreground_);
                if (samePen)
                    for (int g = cursorColumn_; g < c; ++g) PutCell(g, row[g]);
            }
            MoveTo(r, c);
            PutCell(c, row[c]);
            // Only changed cells are copied; reprinted cells already match shown_.
            shownRow[c] = row[c];
        }
    }
}

void CellWriter::PutCell(int column, ConsoleCell cell) {
    SetColours(cell.attributes & 15, (cell.attributes >> 4) & 15);
    char glyph[4];
    char* end = AppendCp437Utf8(glyph, cell.character);
    out_->append(glyph, size_t(end - glyph));
    // After the last column the cursor waits at the edge; always move it
    // explicitly before the next print.
    cursorColumn_ = column + 1 < shownColumns_ ? column + 1 : -1;
}

void CellWriter::MoveTo(int row, int column) {
    if (cursorRow_ == row && cursorColumn_ == column) return;
    std::string& out = *out_;
    // On the same row and moving right, a relative move is sent: column 3 to 10 gives ESC[7C.
    // Anything else uses an absolute move with 1-based numbers: row 0, column 4 gives ESC[1;5H.
    if (cursorRow_ == row && cursorColumn_ >= 0 && cursorColumn_ < column) {
        out.append("\x1b[");
        AppendNumber(out, column - cursorColumn_);
        out.push_back('C');
    } else {
        out.append("\x1b[");
        AppendNumber(out, row + 1);
        out.push_back(';');
        AppendNumber(out, column + 1);
        out.push_back('H');
    }
    cursorRow_ = row;
    cursorColumn_ = column;
}

void CellWriter::SetColours(int foreground, int background) {
    if (foreground == foreground_ && background == background_) return;
    std::string& out = *out_;
    out.append("\x1b[");
    bool first = true;
    auto separator = [&] {
        if (!first) out.push_back(';');
        first = false;
    };
    // One colour as SGR: truecolor base 38 / 48, or the 16-colour bases 30 / 40
    // (90 / 100 for the bright half).
    auto colour = [&](int index, int trueBase, int darkBase, int brightBase) {
        separator();
        if (truecolor_) {
            const PaletteColour& p = ConsolePalette[index];
            AppendNumber(out, trueBase);
            out.append(";2;");
            AppendNumber(out, p.red);
            out.push_back(';');
            AppendNumber(out, p.green);
            out.push_back(';');
            AppendNumber(out, p.blue);
        } else {
            // Index 12 has bit 8 set, so base 90 plus SgrColourNumber(12) = 1 gives 91; background
            // index 1 gives 40 + 4 = 44.
            AppendNumber(out, ((index & 8) ? brightBase : darkBase) + SgrColourNumber(index));
        }
    };
    // Only a colour that changed is sent; separator puts ';' between the two when both change.
    if (foreground != foreground_) colour(foreground, 38, 30, 90);
    if (background != background_) colour(background, 48, 40, 100);
    out.push_back('m');
    foreground_ = foreground;
    background_ = background;
}
