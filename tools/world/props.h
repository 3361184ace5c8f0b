// The small objects of the world: bomb, fallen body, mushroom, thuja shrub,
// and the two trees with their leaf crowns.
#pragma once
#include "tools/canvas.h"

namespace world {

Canvas MakeBomb();
Canvas MakeBody();
Canvas MakeMushroom();
Canvas MakeTuya();
Canvas MakeTree(int variant);    // 0 or 1
Canvas MakeLeaves(int variant);  // 0 or 1

}  // namespace world
