// The per-frame pass over the whole entity table.
#include "player/player.h"
#include "sound/sound.h"
#include "world/simulation.h"

bool MonstersWereNear = true;

void UpdateEntities() {
    bool near = false;
    // Handlers may remove records, so count is read again for every record.
    for (int i = 0; i < EntityTable.count; ++i) {
        Entity& e = EntityTable.records[i];
        switch (e.kind) {
            case Monster:
                if (MonsterStep(e)) near = true;
                break;
            case Bomb: BombStep(e); break;
            case Body: BodyStep(e); break;
            case Boom:
                // The record moved into place i is handled in this same pass.
                if (ExplosionStep(i)) --i;
                break;
            case FallingLeaves:
            case Mushroom:
            case Tuya: FallingStep(e); break;
            default: break;
        }
    }
    if (!near && MonstersWereNear) PlaySoundAt(NoMonstersSound, PlayerPos);
    MonstersWereNear = near;
}
