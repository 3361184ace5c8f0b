// Killed monsters in flight (blood trail, splat) and released leaves, shrubs
// and mushrooms falling to the ground.
#include "platform/random.h"
#include "sound/sound.h"
#include "world/simulation.h"
#include "world/world_cells.h"

namespace {

// Only a body that sank below the ground during the sub-step splats.
void Splat(Entity& e, float ground) {
    if (ground > e.pos.z) PlaySoundAt(SplatSound, Vec4{e.pos.x, e.pos.y, e.pos.z, 0.0f});
}

void BloodTrail(Entity& e) {
    TerrainCell& cell = CellUnder(e.pos.x, e.pos.y);
    cell.red = 230;
    cell.green = uint8_t(Rand() % 64);
    cell.blue = uint8_t(Rand() % 64);
}

}  // namespace

void BodyStep(Entity& e) { BallisticStep(e, Splat, BloodTrail); }

void FallingStep(Entity& e) { BallisticStep(e); }
