// The player: a camera walking the wrapped landscape, with hit points, kills
// and the state of the first-person hands.
//
// UpdatePlayer runs once per frame after the frame is presented and FrameStep
// measured, before the world simulation. A heading h faces (-sin h, cos h, 0);
// a larger heading is turned further to the left.
#pragma once
#include "shell/vec4.h"

extern Vec4 PlayerPos;        // x, y cells; z eye height
extern float PlayerHeading;   // [0, 2 pi)
extern int PlayerHP;
extern int Frags;
extern float MoveAccumulator;
extern float WalkAngle;
extern float HandTimer;
extern int Throwing;
extern float ThrowCooldown;
extern int ScreenCentreX, ScreenCentreY;

void UpdatePlayer();
Vec4 ForwardVector();
Vec4 LeftVector();
Vec4 PointAhead();
