// Turns whole frames of console cells into the shortest terminal update.
//
// The writer keeps a copy of what the terminal shows and, for each frame,
// produces only the bytes for the cells that changed: SGR colours only when
// they change, cursor moves only across runs of unchanged cells, the whole
// update wrapped in synchronized output. A frame equal to the one shown
// produces no bytes at all.
//
// It touches no file descriptor: the caller passes the terminal size and gets
// the bytes back, so tests and benchmarks run it against memory. For a byte
// count per frame, call Update on successive frames and take out.size().
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console_out.h"

class CellWriter {
public:
    // truecolor: exact palette RGB (38;2 / 48;2); otherwise 16-colour SGR.
    explicit CellWriter(bool truecolor) : truecolor_(truecolor) {}

    // The terminal's size in cells; 0 or less means unknown (the whole frame
    // is shown). Any change clears the screen and redraws on the next Update.
    void SetTerminalSize(int columns, int rows);
    // Forgets what the terminal shows: the next Update clears and redraws.
    void Invalidate() { valid_ = false; }

    // Replaces out with the bytes that make the terminal show this frame
    // (columns x rows cells, row-major, row 0 on top). Only the top-left part
    // that fits the terminal is drawn; nothing is ever written past its last
    // column, so no line wraps and the screen never scrolls.
    void Update(const ConsoleCell* cells, int columns, int rows, std::string& out);

private:
    void Redraw(const ConsoleCell* cells, int columns);
    void Diff(const ConsoleCell* cells, int columns);
    void PutCell(int column, ConsoleCell cell);
    void MoveTo(int row, int column);
    void SetColours(int foreground, int background);

    bool truecolor_;
    bool valid_ = false;
    int terminalColumns_ = 0, terminalRows_ = 0;
    int frameColumns_ = 0, frameRows_ = 0;
    int shownColumns_ = 0, shownRows_ = 0;  // the part of the frame that fits
    std::vector<ConsoleCell> shown_;        // shownColumns_ x shownRows_
    int cursorRow_ = -1, cursorColumn_ = -1;
    int foreground_ = -1, background_ = -1;  // the terminal's pen, -1 unknown
    std::string* out_ = nullptr;
};
