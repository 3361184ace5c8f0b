// The world simulation: once per frame, after the player update, every record
// of the entity table takes its step: monsters walk, growl and strike; bombs
// fly and explode; explosions play out; bodies and released objects fall.
#pragma once
#include "world/entity.h"

extern bool MonstersWereNear;  // some monster was within view of the point ahead last frame

void UpdateEntities();

// Monsters (walking toward the point ahead of the player, striking). Returns
// true when the monster was within view_dist of that point this frame.
bool MonsterStep(Entity& monster);

// Bombs and explosions.
void BombStep(Entity& bomb);
void Explode(Entity& bomb);
// Returns true when the record at index was removed (the caller handles the
// record moved into its place).
bool ExplosionStep(int index);

// Flight under gravity with landing, shared by bombs, bodies and falling
// objects. The actions are optional.
using LandingAction = void (*)(Entity& record, float groundHeight);
using SubStepAction = void (*)(Entity& record);
void BallisticStep(Entity& record, LandingAction landing = nullptr, SubStepAction afterSubStep = nullptr);

// Bodies (blood trail, splat on landing) and falling leaves, shrubs, mushrooms.
void BodyStep(Entity& body);
void FallingStep(Entity& record);
