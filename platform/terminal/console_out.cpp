// The console on a terminal: frames go through the cell writer, one write each.
#include "platform/console_out.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/terminal/cell_writer.h"
#include "platform/terminal/session.h"

namespace {
bool AnnouncesTruecolor() {
    const char* colorterm = std::getenv("COLORTERM");
    return colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

// Created on first use and never destroyed: the present thread keeps calling
// ConsoleWriteCells while the process exits.
CellWriter& Writer() {
    static CellWriter* writer = new CellWriter(AnnouncesTruecolor());
    return *writer;
}
std::string& Update() {
    static std::string* bytes = new std::string;
    return *bytes;
}
char Title[256];
}  // namespace

void ConsoleSetTitle(const char* title) {
    if (!TerminalEnter()) return;
    std::lock_guard<std::mutex> lock(TerminalOutputLock());
    if (std::strncmp(Title, title, sizeof Title - 1) == 0) return;
    std::strncpy(Title, title, sizeof Title - 1);
    std::string osc = "\x1b]2;";
    for (const char* c = Title; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x20 && *c != 0x7F) osc.push_back(*c);
    osc.push_back('\x07');
    TerminalWrite(osc.data(), osc.size());
}

void ConsoleSetSize(int columns, int rows) {
    if (!TerminalEnter() || columns <= 0 || rows <= 0) return;
    std::lock_guard<std::mutex> lock(TerminalOutputLock());
    // A request only: many terminals ignore it, and the frame is clipped to
    // whatever size the terminal really has.
    std::string resize = "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
    TerminalWrite(resize.data(), resize.size());
}

void ConsoleWriteCells(const ConsoleCell* cells, int columns, int rows) {
    bool wrote = false;
    if (TerminalEnter()) {
        std::lock_guard<std::mutex> lock(TerminalOutputLock());
        CellWriter& writer = Writer();
        if (TerminalTakeRedraw()) {
            int c = 0, r = 0, pw, ph;
            if (TerminalSize(&c, &r, &pw, &ph)) writer.SetTerminalSize(c, r);
            writer.Invalidate();
        }
        std::string& bytes = Update();
        writer.Update(cells, columns, rows, bytes);
        if (!bytes.empty()) {
            TerminalWrite(bytes.data(), bytes.size());
            wrote = true;
        }
    }
    // The present thread calls this in a loop without pause; an unchanged
    // frame yields the processor instead of spinning on it.
    if (!wrote) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ConsoleRestore() { TerminalRestore(); }
