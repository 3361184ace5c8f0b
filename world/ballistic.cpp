// Flight under gravity in ten sub-steps per frame, stopping on the ground.
#include "shell/frame.h"
#include "terrain/terrain.h"
#include "world/simulation.h"

void BallisticStep(Entity& e, LandingAction landing, SubStepAction afterSubStep) {
    // A resting record neither moves nor gains speed.
    if (!(e.pos.z > SampleHeight(e.pos.x, e.pos.y))) return;
    const float dt = FrameStep * 0.1f;
    for (int step = 0; step < 10; ++step) {
        e.pos.x += e.velocity.x * dt;
        e.pos.y += e.velocity.y * dt;
        e.pos.z += e.velocity.z * dt;
        e.pos.w = 0.0f;
        const float ground = SampleHeight(e.pos.x, e.pos.y);
        if (ground >= e.pos.z) {
            if (landing) landing(e, ground);
            e.pos.z = ground;
            e.velocity.x = e.velocity.y = e.velocity.z = 0.0f;
        }
        if (afterSubStep) afterSubStep(e);
    }
    // Also on the frame of landing: a landed record keeps a small downward
    // speed, which only shows if the ground under it is lowered later.
    e.velocity.z += FrameStep * -0.2f;
    e.velocity.w = 0.0f;
}
