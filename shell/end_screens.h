// The end of a game: the victory picture after the 1000th kill, the game-over
// picture (with the status line) when the hit points are gone. Both redraw
// until Enter is pressed, at least once.
#pragma once

void RunVictoryScreen();
void RunGameOverScreen();
