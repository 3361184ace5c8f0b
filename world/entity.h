// Everything in the world other than the terrain and the player: one flat
// table of records with one layout for every kind.
//
// PopulateWorld refills the table before every game. Live records occupy
// indices 0 .. count - 1 with no holes; RemoveEntity moves the last record into
// the hole, so indices are not stable (trees and leaves use id / parentId).
#pragma once
#include <cstdint>
#include "shell/vec4.h"

enum EntityKind : int32_t {
    Monster = 0,
    Bomb = 1,
    Body = 2,
    Tree = 3,
    Leaves = 4,
    Boom = 5,
    FallingLeaves = 6,
    Mushroom = 7,
    Tuya = 8,
};

struct Entity {
    Vec4 pos;
    Vec4 viewPos;
    int32_t kind;
    int32_t monsterType;
    float fuse;
    float attackCooldown;
    float wanderTimer;
    float animClock;
    float heading;
    Vec4 velocity;
    int32_t id;
    int32_t parentId;
    int32_t variant;
};
static_assert(sizeof(Entity) == 22 * 4, "an entity record is 22 words");

constexpr int EntityCapacity = 1000000;

struct EntityTableState {
    Entity* records;
    int32_t capacity;
    int32_t count;
};
extern EntityTableState EntityTable;

void PopulateWorld();
void RemoveEntity(int index);
// Returns the new record at index count (count grown by one), or nullptr when
// the table is full.
Entity* AppendEntity();
