// Gloomwake: read the configuration, start up, then play games for ever.
// The process ends only through exit: Escape, a configuration failure, a
// start-up error, or a signal (the terminal is restored on every way out).
#include "player/player.h"
#include "shell/config.h"
#include "shell/end_screens.h"
#include "shell/frame.h"
#include "shell/title_menu.h"
#include "terrain/terrain.h"
#include "world/entity.h"

namespace {

void ResetPlayer() {
    PlayerPos.x = 1024.0f;
    PlayerPos.y = 1024.0f;
    PlayerPos.z = 20.0f;
    PlayerHeading = 0.0f;
    PlayerHP = 100;
    Frags = 0;
}

}  // namespace

int main() {
    ReadConfig();
    StartUp();
    for (;;) {
        RunTitleMenu();
        ResetPlayer();
        BuildTerrain();
        PopulateWorld();
        RunFrameLoop();
        if (PlayerHP > 0)
            RunVictoryScreen();
        else
            RunGameOverScreen();
    }
}
