// The terminal while the game runs: alternate screen, hidden cursor, raw
// input without echo (Ctrl-C still raises SIGINT), focus and mouse reports,
// standard error sent to a log file so library diagnostics stay off the
// screen. Entered on first use; given back on exit, on fatal signals, on
// Ctrl-Z (and taken again on resume) and on TerminalRestore.
#pragma once
#include <cstddef>
#include <mutex>

// Enters the session on the first call. False once the terminal has been
// given back for good: the caller must then leave the screen alone.
bool TerminalEnter();
// Gives the terminal back; idempotent and safe before TerminalEnter.
void TerminalRestore();
// The terminal has answered every start-up query (its device attributes came).
void TerminalQueriesAnswered();

// Serialises everything written to the terminal (frames, title, mode changes).
std::mutex& TerminalOutputLock();
// Writes all bytes to standard output; the caller holds TerminalOutputLock.
void TerminalWrite(const char* bytes, size_t count);

// Whether standard input is a terminal the game reads keys from.
bool TerminalHasInput();
// Called once the kitty keyboard flags are pushed (they must be popped on
// the way out) and once pixel mouse positions are turned on.
void TerminalSetKittyPushed();
void TerminalSetPixelMouse();

// The terminal size in cells and pixels (pixels 0 where unknown); false when
// standard output is not a terminal.
bool TerminalSize(int* columns, int* rows, int* pixelWidth, int* pixelHeight);
// True once after every size change and after a resume from Ctrl-Z: what the
// terminal shows must be redrawn.
bool TerminalTakeRedraw();
// The log file standard error goes to while the game owns the terminal.
const char* TerminalErrorLogPath();
