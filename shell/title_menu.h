// The title menu: shown before every game and on Escape during play. It
// returns when the player starts (or resumes) a game with Enter, having reset
// the frame timing so that the time spent in it does not advance the game.
#pragma once

void RunTitleMenu();
