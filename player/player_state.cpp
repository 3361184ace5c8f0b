/*
 * Defines the player's globals and derives unit direction vectors from the heading. LeftVector is
 * the heading turned a quarter turn, and PointAhead lies 3 units along forward. Heading 0 faces
 * (0, 1, 0) and its left is (-1, 0, 0).
 */
#include "player/player.h"

#include <cmath>

Vec4 PlayerPos;
float PlayerHeading;
int PlayerHP;
int Frags;
float MoveAccumulator;
float WalkAngle;
float HandTimer;
int Throwing;
float ThrowCooldown;
int ScreenCentreX, ScreenCentreY;

namespace {

Vec4 HeadingVector(float heading) {
    const float x = -std::sin(heading);
    const float y = std::cos(heading);
    const float length = std::sqrt(x * x + y * y) + NormaliseGuard;
    return {x / length, y / length, 0.0f / length, 0.0f};
}

}  // namespace

Vec4 ForwardVector() { return HeadingVector(PlayerHeading); }

Vec4 LeftVector() { return HeadingVector(PlayerHeading + 1.5707964f); }

Vec4 PointAhead() {
    const Vec4 forward = ForwardVector();
    return {PlayerPos.x + 3.0f * forward.x, PlayerPos.y + 3.0f * forward.y, PlayerPos.z + 3.0f * forward.z, 0.0f};
}
