// The player's hands: the right one holds a bomb, the left one is clenched.
// Built in camera space (x right, y up, z towards the eye); y = 0 is the
// lower edge of the part of the picture that shows on screen.
#pragma once
#include "tools/creatures/sdf.h"

namespace creatures {

struct HandsPose {
    Vec3 right;          // offset of the right hand and arm
    double rightRoll = 0;
    Vec3 left;
    double leftRoll = 0;
    double open = 0;      // right fingers: 0 curled round the bomb, 1 spread
    bool holding = true;  // the bomb rests in the right hand
    Vec3 flying;          // a thrown bomb's centre; used when flyingSize > 0
    double flyingSize = 0;
};

void BuildHands(const HandsPose& pose, Model& model);

// Pose for a walking animation (0-7, the direction as for monsters) or the
// throw (9), at `frame` of `count`.
HandsPose HandsPoseFor(int animation, int frame, int count);

}  // namespace creatures
