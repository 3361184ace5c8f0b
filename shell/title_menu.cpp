// Temporary title menu: until the menu proper is written, leaving a game with
// Escape simply ends the program with code 0. The platform's exit handler puts
// the terminal back the way it was.
#include "shell/title_menu.h"

#include <cstdlib>

void RunTitleMenu() { std::exit(0); }
