// The title menu: the two title pictures taking turns every 10 seconds, the
// menu text over them, Enter to play, 1..5 for the screen size, Escape to quit.
// Opened from play it doubles as the pause screen.
#include "shell/title_menu.h"

#include <cstdint>
#include <cstdlib>

#include "console/color_table.h"
#include "console/screen.h"
#include "draw/image.h"
#include "draw/sprite.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"

namespace {

constexpr uint16_t MenuAttribute = 12;  // bright red on black

const char* const MenuLines[7] = {
    "1     - 80x25 ", "2     - 80x50 ", "3     - 120x50", "4     - 160x70",
    "5     - 240x130", "ENTER - START ", "ESC   - EXIT  ",
};

struct Resolution {
    int key, width, height;
};
const Resolution Resolutions[5] = {
    {'1', 80, 25}, {'2', 80, 50}, {'3', 120, 50}, {'4', 160, 70}, {'5', 240, 130},
};

// Every character is clipped to the screen: a start size from the settings
// can be smaller than the menu.
void DrawMenuText() {
    const int left = ScreenWidth / 2 - 7;
    const int top = ScreenHeight / 2 - 1;
    for (int line = 0; line < 7; ++line) {
        const int row = top + line;
        if (row < 0 || row >= ScreenHeight) continue;
        for (int i = 0; MenuLines[line][i] != 0; ++i) {
            const int column = left + i;
            if (column < 0 || column >= ScreenWidth) continue;
            ConsoleCell& cell = CellBuffer[row * ScreenWidth + column];
            cell.character = uint8_t(MenuLines[line][i]);
            cell.attributes = MenuAttribute;
        }
    }
}

void DrawMenuFrame(float titleClock) {
    if (ScreenWidth > 0 && ScreenHeight > 0) {
        const int pixels = ScreenWidth * ScreenHeight;
        for (int i = 0; i < pixels; ++i) DepthBuffer[i] = 10.0f;
        const Image* picture = TitleImages[int(titleClock) % 2];
        BlitImage(picture, 0, 0, picture->width, picture->height, 0, 0, ScreenWidth, ScreenHeight, 1.0f,
                  Vec4{0.0f, 0.0f, 0.0f, 0.0f}, ForwardVector());
    }
    ConvertToCells(AlbedoBuffer, 0);
    if (Settings.L_Skip_Menu == 0) DrawMenuText();
    PresentFrame();
}

}  // namespace

void RunTitleMenu() {
    SleepMs(300);
    KeyState(VK_RETURN);  // drops the Enter press that closed the screen before
    float titleClock = 0.0f;
    // The clock counts from here: time spent before the menu (an end screen,
    // or the whole uptime before the first menu) must not pick the picture.
    PrevFrameTime = TimeGetTime();

    for (;;) {
        const uint32_t now = TimeGetTime();
        FrameStep = float(now - PrevFrameTime) * 0.001f;  // seconds here, not tenths
        FrameTime = now;
        PrevFrameTime = now;
        titleClock += FrameStep * 0.1f;

        DrawMenuFrame(titleClock);

        if (KeyState(VK_RETURN) || Settings.L_Skip_Menu != 0) break;
        for (const Resolution& r : Resolutions)
            if (KeyState(r.key)) SwitchResolution(r.width, r.height);
        if (KeyState(VK_ESCAPE)) std::exit(0);
        KeyState(VK_SPACE);  // a Space pressed here must not throw a bomb later
    }

    Settings.L_Skip_Menu = 0;
    PrevFrameTime = TimeGetTime();
    FrameTime = TimeGetTime();
    FrameStep = 0.0f;
}
