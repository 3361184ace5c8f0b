// PopulateWorld: 1000 monsters, 8000 trees with nine leaf clusters each, 2000
// shrubs and 1000 mushrooms scattered over the dry land. The order of the
// random draws is fixed, so a seed replays the same world.
#include <cmath>
#include <new>

#include "platform/random.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/fatal.h"
#include "terrain/terrain.h"
#include "world/entity.h"

namespace {

// A terrain under water, or a water level above the highest ground, would
// otherwise make the redraw loops spin for ever.
constexpr int MaxPlacementTries = 1000000;

constexpr int MonsterCount = 1000;
constexpr int TreeCount = 8000;
constexpr int LeavesPerTree = 9;
constexpr int ShrubCount = 2000;
constexpr int MushroomCount = 1000;

[[noreturn]] void NoPlaceFound(const char* what, const char* condition) {
    FatalError("Cannot populate the world: no place for a %s %s was found in %d tries. "
               "Is the water level (waterlevel = %g in config.lua) above the land?",
               what, condition, MaxPlacementTries, double(Settings.waterlevel));
}

// Whole-number cell coordinates in 0..TerrainSize-1; height is left to the caller.
void DrawCell(Entity& e) {
    e.pos.x = float(Rand() % TerrainSize);
    e.pos.y = float(Rand() % TerrainSize);
}

void PlaceMonster(Entity& e) {
    for (int tries = 0; tries < MaxPlacementTries; ++tries) {
        DrawCell(e);
        const float g = SampleHeight(e.pos.x, e.pos.y);
        // A monster is rejected when its cell lies under water, or when it is within 20 units in
        // 3D of PlayerPos as PlayerPos stands when this runs.
        if (Settings.waterlevel > g) continue;
        e.pos.z = g;
        const float dx = e.pos.x - PlayerPos.x;
        const float dy = e.pos.y - PlayerPos.y;
        const float dz = e.pos.z - PlayerPos.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < 20.0f) continue;
        return;
    }
    NoPlaceFound("monster", "on dry ground at least 20 cells from the start");
}

// Trees, shrubs and mushrooms stand 0.1 into the ground, and that foot must
// be dry.
void PlantInGround(Entity& e, const char* what) {
    for (int tries = 0; tries < MaxPlacementTries; ++tries) {
        DrawCell(e);
        e.pos.z = SampleHeight(e.pos.x, e.pos.y) - 0.1f;
        // The negated test accepts a foot level with the water. For example, ground 12.1 with
        // waterlevel 12.0 gives a foot at 12.0, and 12.0 > 12.0 is false, so the place is kept.
        if (!(Settings.waterlevel > e.pos.z)) return;
    }
    NoPlaceFound(what, "on dry ground");
}

// The table is reused from game to game, so zeroing the record leaves every field not set below at
// zero.
Entity& ClearedRecord(int index) {
    Entity& e = EntityTable.records[index];
    e = Entity{};
    return e;
}

// Monsters are written by index 0..999 rather than appended, which is why PopulateWorld sets count
// to MonsterCount first.
void AddMonsters() {
    for (int i = 0; i < MonsterCount; ++i) {
        Entity& e = ClearedRecord(i);
        PlaceMonster(e);
        e.attackCooldown = 0.0f;
        e.kind = Monster;
        e.wanderTimer = 15.0f;
        e.monsterType = Rand() % 8;
        e.animClock = 0.0f;
        e.heading = float(Rand() % 8);
    }
}

void AddTrees() {
    for (int n = 0; n < TreeCount; ++n) {
        // The tree's id is its index at creation. Each leaf cluster stores that index as parentId,
        // which stays the link after RemoveEntity moves records around.
        const int t = EntityTable.count;
        Entity& tree = ClearedRecord(t);
        PlantInGround(tree, "tree");
        tree.kind = Tree;
        tree.variant = Rand() % 2;
        // count grows before the leaves are cleared, so the nine clusters land right after their
        // tree.
        ++EntityTable.count;
        tree.id = t;
        for (int k = 0; k < LeavesPerTree; ++k) {
            Entity& leaves = ClearedRecord(EntityTable.count);
            const int dx = Rand() % 3;
            const int dy = Rand() % 3;
            const int dz = Rand() % 3;
            // Each cluster sits -1..+1 cells from the trunk in x and y, and 2..4 units above its
            // foot.
            leaves.pos.x = tree.pos.x + float(dx) - 1.0f;
            leaves.pos.y = tree.pos.y + float(dy) - 1.0f;
            leaves.pos.z = tree.pos.z + 2.0f + float(dz);
            ++EntityTable.count;
            leaves.kind = Leaves;
            leaves.parentId = t;
            leaves.variant = tree.variant;
        }
    }
}

void AddGroundPlants(int howMany, EntityKind kind, const char* what) {
    for (int n = 0; n < howMany; ++n) {
        Entity& e = ClearedRecord(EntityTable.count);
        PlantInGround(e, what);
        e.kind = kind;
        e.velocity = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
        ++EntityTable.count;
    }
}

}  // namespace

void PopulateWorld() {
    // Storage is allocated once and reused by later games. nothrow turns a failed allocation into
    // the FatalError message instead of an exception.
    if (EntityTable.records == nullptr) {
        EntityTable.records = new (std::nothrow) Entity[EntityCapacity];
        if (EntityTable.records == nullptr)
            FatalError("Not enough memory for the entity table (%d records of %d bytes).", EntityCapacity,
                       int(sizeof(Entity)));
        EntityTable.capacity = EntityCapacity;
    }
    // The full table holds 1000 + 8000 × 10 + 2000 + 1000 = 84000 records, far below
    // EntityCapacity.
    EntityTable.count = MonsterCount;
    AddMonsters();
    AddTrees();
    AddGroundPlants(ShrubCount, Tuya, "shrub");
    AddGroundPlants(MushroomCount, Mushroom, "mushroom");
}
