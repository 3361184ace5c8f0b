// The end screens: one full-screen picture redrawn as fast as it can until
// Enter is pressed. Every screen is drawn at least once, so an Enter pressed in
// the last moments of play cannot skip it unseen.
#include "shell/end_screens.h"

#include "console/color_table.h"
#include "console/screen.h"
#include "draw/image.h"
#include "draw/sprite.h"
#include "platform/keys.h"
#include "player/player.h"
#include "shell/status_line.h"

namespace {

void RunEndScreen(const Image* picture, bool withStatusLine) {
    do {
        if (ScreenWidth > 0 && ScreenHeight > 0) {
            const int pixels = ScreenWidth * ScreenHeight;
            for (int i = 0; i < pixels; ++i) DepthBuffer[i] = 10.0f;
            // Key-coloured pixels are skipped and keep the last game frame's colours.
            BlitImage(picture, 0, 0, picture->width, picture->height, 0, 0, ScreenWidth, ScreenHeight, 1.0f,
                      Vec4{0.0f, 0.0f, 0.0f, 0.0f}, ForwardVector());
        }
        ConvertToCells(AlbedoBuffer, 0);
        // The frame times are left as the game's last frame set them, so the
        // status line keeps the values of the game's end.
        if (withStatusLine) DrawStatusLine();
        PresentFrame();
    } while (!KeyState(VK_RETURN));
}

}  // namespace

void RunVictoryScreen() { RunEndScreen(VictoryImage, false); }

void RunGameOverScreen() { RunEndScreen(GameOverImage, true); }
