// Bombs: the fuse burns while the bomb flies or lies; then the explosion digs
// and scorches a crater, lights the scene, bangs, kills and throws monsters,
// throws bodies again and blows trees away. The bomb's record plays the
// explosion pictures and is then removed.
#include <algorithm>
#include <cmath>

#include "draw/lighting.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/frame.h"
#include "sound/sound.h"
#include "terrain/terrain.h"
#include "world/simulation.h"
#include "world/world_cells.h"

namespace {

void DigCrater(Vec4 p) {
    for (int a = -4; a <= 4; ++a)
        for (int b = -4; b <= 4; ++b) {
            if (a * a + b * b > 16) continue;
            float limit = p.z - 0.75f * std::sqrt(float(16 - a * a - b * b)) + 1.5f;
            if (limit < 0.0f) limit = 0.0f;
            TerrainCell& cell = CellUnder(p.x + float(a), p.y + float(b));
            const float ground = float(cell.height) * 0.25f;
            // Never raised: the new height is at most the old one.
            cell.height = uint8_t(TruncateToInt(std::min(ground, limit) * 4.0f));
            const int base = 64 + Rand() % 32;
            cell.red = uint8_t(base + Rand() % 22);
            cell.green = uint8_t(base + Rand() % 22);
            cell.blue = uint8_t(base + Rand() % 22);
        }
    // One cell beyond the crater on every side, so the rim's slopes follow.
    for (int a = -5; a <= 5; ++a)
        for (int b = -5; b <= 5; ++b) ComputeCellNormal(CellIndex(p.x + float(a)), CellIndex(p.y + float(b)));
}

void CatchCreature(Entity& e, Vec4 p, float d) {
    for (int a = 0; a <= 1; ++a)
        for (int b = 0; b <= 1; ++b) {
            TerrainCell& cell = CellUnder(e.pos.x + float(a), e.pos.y + float(b));
            cell.red = 235;
            cell.green = uint8_t(Rand() % 64);
            cell.blue = uint8_t(Rand() % 64);
        }
    const float length = d + NormaliseGuard;
    e.velocity = {(e.pos.x - p.x) / length, (e.pos.y - p.y) / length, 1.0f, 0.0f};
    e.pos.z += 0.01f;  // above the ground, so the flight step moves it
    if (e.kind == Monster) {
        ++Frags;
        // A fresh kill only hops; a body caught again is hurled ten times as hard.
        e.velocity = {0.1f * (e.pos.x - p.x) / length, 0.1f * (e.pos.y - p.y) / length, 0.1f, 0.0f};
        e.kind = Body;
        if (Rand() % 10 == 0) PlaySoundAt(TauntSounds[Rand() % 6], PlayerPos);
    }
}

void ReleaseLeaves(int treeId) {
    for (int j = 0; j < EntityTable.count; ++j) {
        Entity& leaves = EntityTable.records[j];
        if (leaves.kind == Leaves && leaves.parentId == treeId) {
            leaves.kind = FallingLeaves;
            leaves.velocity.x = leaves.velocity.y = 0.0f;
        }
    }
}

}  // namespace

void BombStep(Entity& e) {
    e.fuse -= FrameStep * 0.1f;
    if (e.fuse <= 0.0f) {
        Explode(e);
        return;
    }
    BallisticStep(e);
}

void Explode(Entity& e) {
    const Vec4 p = e.pos;
    DigCrater(p);
    AddLight(p, 225.0f, 5.0f, 1.0f);
    PlaySoundAt(BoomSound, p);
    e.kind = Boom;
    e.animClock = 0.0f;

    // Removing a tree moves the last record into its place, which is then
    // examined next; count is read again every time.
    for (int k = 0; k < EntityTable.count; ++k) {
        Entity& caught = EntityTable.records[k];
        const float dx = caught.pos.x - p.x, dy = caught.pos.y - p.y, dz = caught.pos.z - p.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!(d <= 4.0f)) continue;
        if (caught.kind == Monster || caught.kind == Body) {
            CatchCreature(caught, p, d);
        } else if (caught.kind == Tree) {
            const int treeId = caught.id;
            RemoveEntity(k);
            --k;
            ReleaseLeaves(treeId);
        }
    }
}

bool ExplosionStep(int index) {
    Entity& e = EntityTable.records[index];
    e.animClock += FrameStep * 2.0f;
    if (e.animClock >= 11.0f) {
        RemoveEntity(index);
        return true;
    }
    return false;
}
