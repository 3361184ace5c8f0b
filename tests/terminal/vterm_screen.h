// A real terminal emulator (libvterm) for the terminal tests: bytes in, the
// cells a player would see out.
#pragma once
#include <vterm.h>

#include <cstdint>
#include <string>

struct SeenCell {
    uint32_t glyph;
    uint8_t foreground[3], background[3];  // RGB
    bool foregroundIndexed, backgroundIndexed, backgroundDefault;
    int foregroundIndex, backgroundIndex;  // when indexed
};

class VtermScreen {
public:
    VtermScreen(int columns, int rows);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void Feed(const std::string& bytes);
    void Resize(int columns, int rows);
    SeenCell Cell(int column, int row) const;
    std::string RowText(int row) const;  // ASCII view of one row, '?' for others
    bool AltScreen() const { return altScreen_; }
    bool CursorVisible() const { return cursorVisible_; }
    const std::string& Title() const { return title_; }
    // What the emulator answered to queries (to hand back to a program).
    std::string TakeReplies();

private:
    static int SetTermProp(VTermProp prop, VTermValue* value, void* user);
    static void Output(const char* bytes, size_t count, void* user);
    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
    bool altScreen_ = false;
    bool cursorVisible_ = true;
    std::string title_;
    std::string replies_;
    int columns_, rows_;
};
