/*
 * Wraps libvterm as a screen the tests read back. Feed parses bytes and flushes damage so that
 * Cell and RowText see the result. The SetTermProp callback records alternate screen, cursor
 * visibility and title as the emulator reports them. Output collects the emulator's own answers to
 * queries until TakeReplies hands them out.
 */
#include "tests/terminal/vterm_screen.h"

VtermScreen::VtermScreen(int columns, int rows) : columns_(columns), rows_(rows) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = SetTermProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_output_set_callback(vt_, Output, this);
    // The callbacks and output handler are registered before this reset, so whatever the reset
    // reports reaches them.
    vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::Feed(const std::string& bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

void VtermScreen::Resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    // libvterm takes rows before columns, the reverse of this method's parameters.
    vterm_set_size(vt_, rows, columns);
}

SeenCell VtermScreen::Cell(int column, int row) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    SeenCell seen{};
    // An empty cell has no first character and reads as a space.
    seen.glyph = cell.chars[0] ? cell.chars[0] : ' ';
    seen.backgroundDefault = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
    seen.foregroundIndexed = VTERM_COLOR_IS_INDEXED(&cell.fg);
    seen.backgroundIndexed = VTERM_COLOR_IS_INDEXED(&cell.bg);
    seen.foregroundIndex = seen.foregroundIndexed ? cell.fg.indexed.idx : -1;
    seen.backgroundIndex = seen.backgroundIndexed ? cell.bg.indexed.idx : -1;
    // The indexed flags and indices are taken first because converting to RGB replaces the indexed
    // colour in place.
    vterm_screen_convert_color_to_rgb(screen_, &cell.fg);
    vterm_screen_convert_color_to_rgb(screen_, &cell.bg);
    seen.foreground[0] = cell.fg.rgb.red;
    seen.foreground[1] = cell.fg.rgb.green;
    seen.foreground[2] = cell.fg.rgb.blue;
    seen.background[0] = cell.bg.rgb.red;
    seen.background[1] = cell.bg.rgb.green;
    seen.background[2] = cell.bg.rgb.blue;
    return seen;
}

std::string VtermScreen::RowText(int row) const {
    std::string text;
    for (int c = 0; c < columns_; ++c) {
        uint32_t glyph = Cell(c, row).glyph;
        text.push_back(glyph < 0x80 ? char(glyph) : '?');
    }
    return text;
}

std::string VtermScreen::TakeReplies() {
    std::string replies;
    // Swapping leaves replies_ empty, so each reply is handed out only once.
    replies.swap(replies_);
    return replies;
}

int VtermScreen::SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<VtermScreen*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) self->altScreen_ = value->boolean;
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean;
    if (prop == VTERM_PROP_TITLE && value->string) self->title_ = value->string;
    return 1;
}

void VtermScreen::Output(const char* bytes, size_t count, void* user) {
    static_cast<VtermScreen*>(user)->replies_.append(bytes, count);
}
